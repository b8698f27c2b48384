/*
 * Builds a one-line caption from the stored statistics and writes it to the Text on the same
 * object.
 */
#include "game/meta/TravelonfootLable.h"

#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/progress/Dostizhenia.h"

namespace game {
namespace {

// Tenths cut toward zero, printed without trailing zeros: 12.39 is "12.3",
// 12.0 is "12".
std::string Tenths(float km) {
  // Working in whole tenths avoids rounding up: 12.39 gives 123, then whole 12 and rest 3.
  const int tenths = engine::SaturatingInt(km * 10.0f);
  const int whole = tenths / 10;
  const int rest = tenths % 10;
  if (rest == 0) return std::to_string(whole);
  // An integer zero has no sign, so -0.5 (whole 0, rest -5) needs the minus written by hand.
  std::string text = (tenths < 0 && whole == 0) ? "-0" : std::to_string(whole);
  return text + "." + std::to_string(rest < 0 ? -rest : rest);
}

}  // namespace

void TravelonfootLable::Fields(engine::FieldVisitor& v) {
  v("byFoot", byFoot);
  v("maxHei", maxHei);
}

std::string TravelonfootLable::Caption() const {
  // maxHei wins over byFoot, which is then ignored.
  if (maxHei) return "Maximum Height: " + std::to_string(engine::SaturatingInt(Dostizhenia::MaximumHeight())) + " m";
  const float km = byFoot ? Dostizhenia::KmPeshkom() : Dostizhenia::KmByCar();
  return (byFoot ? "Travel on foot: " : "Travel by car: ") + Tenths(km) + " km";
}

void TravelonfootLable::Start() {
  if (auto* label = GetComponent<engine::Text>()) label->SetText(Caption());
}

}  // namespace game
