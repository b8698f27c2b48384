/*
 * Writes the held weapon's loaded and maximum ammunition twice a second, starting without delay.
 * Work looks the weapon up on every run, so a change of weapon shows within about half a period.
 */
#include "game/combat/PatronsText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/character/Weapon.h"
#include "game/progress/CharParameters.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

namespace {
constexpr float kRefreshPeriod = 0.5f;
}

void PatronsText::Start() {
  text_ = GetComponent<engine::Text>();
  if (CharParameters* params = CharParameters::inst()) controller_ = params->GetComponent<ThirdPersonCharacter>();
  InvokeRepeating(
      "Work", [this] { Work(); }, 0.0f, kRefreshPeriod);
}

void PatronsText::Work() {
  engine::Text* text = text_.Get();
  if (text == nullptr) return;
  // The player may not exist yet at Start, or may have been replaced since, so an empty reference
  // is looked up again.
  if (!controller_) {
    if (CharParameters* params = CharParameters::inst()) controller_ = params->GetComponent<ThirdPersonCharacter>();
  }
  const ThirdPersonCharacter* controller = controller_.Get();
  const Weapon* weapon = controller != nullptr ? controller->currentWeapon.Get() : nullptr;
  if (weapon == nullptr) {
    // No player or no weapon in hand hides the text.
    text->SetEnabled(false);
    return;
  }
  text->SetEnabled(weapon->maxWeaponAmmo != 0);
  text->SetText(std::to_string(weapon->weaponAmmo) + "/" + std::to_string(weapon->maxWeaponAmmo));
}

}  // namespace game
