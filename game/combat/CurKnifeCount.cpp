/*
 * Shows one counter of the player's parameters as a number on the Text beside it. Start finds the
 * text once; each frame Update asks Counter which field `type` names and rewrites the text only
 * when the number has changed.
 */
#include "game/combat/CurKnifeCount.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/CharParameters.h"

namespace game {

void CurKnifeCount::Fields(engine::FieldVisitor& v) { v("type", type); }

void CurKnifeCount::Start() { text_ = GetComponent<engine::Text>(); }

// The pointer leads into `params` itself and owns nothing, so it is looked up anew each frame and
// not kept.
const int* CurKnifeCount::Counter(const CharParameters& params, const std::string& type) {
  if (type == "knife") return &params.inventarKnife;
  if (type == "gun") return &params.inventarPatronsPistol;
  if (type == "shotgun") return &params.inventarPatronsShotgun;
  if (type == "ak47") return &params.inventarPatronsVintovka;
  if (type == "rpg") return &params.inventarPatronsRockets;
  if (type == "ammo_armor") return &params.inventarArmor;
  if (type == "aid") return &params.inventarAids;
  if (type == "energetic") return &params.inventarEnergetics;
  if (type == "grenades") return &params.inventarGrenades;
  if (type == "molotov") return &params.inventarMolotov;
  return nullptr;
}

void CurKnifeCount::Update() {
  engine::Text* text = text_.Get();
  const CharParameters* params = CharParameters::inst();
  if (text == nullptr || params == nullptr) return;
  // An unknown `type` leaves the text as it was.
  if (const int* counter = Counter(*params, type)) {
    std::string shown = std::to_string(*counter);
    // Writing the same text every frame would re-lay it out for nothing.
    if (shown != text->text()) text->SetText(std::move(shown));
  }
}

}  // namespace game
