/*
 * Start compares the virtual Statistic() with the threshold once and sets the image's opacity from
 * it.
 */
#include "game/meta/StatBadge.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "game/progress/Dostizhenia.h"

namespace game {

void StatBadge::Fields(engine::FieldVisitor& v) { v("height", height); }

void StatBadge::Start() {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr) return;
  // The comparison is strict: with a threshold of 50, a record of exactly 50 stays at 0.3 opacity.
  image->color = engine::Color(1.0f, 1.0f, 1.0f, Statistic() > height ? 1.0f : 0.3f);
}

float AchivkaMaxH::Statistic() const { return Dostizhenia::MaximumHeight(); }

float AchivkaPeopleKilled::Statistic() const { return static_cast<float>(Dostizhenia::KilledPeople()); }

}  // namespace game
