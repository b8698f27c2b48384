/*
 * Shows the name of the weapon in the player's hand, rewriting the text only when the weapon kind
 * changes. The player is looked up once and again whenever the reference is empty.
 */
#include "game/character/WeaponInHandText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/Weapon.h"
#include "game/progress/CharParameters.h"

namespace game {

std::string_view WeaponInHandText::NameOf(WeaponID id) {
  switch (id) {
    case WeaponID::knife:
      return "Knife";
    case WeaponID::pistol:
      return "Pistol";
    case WeaponID::automatic:
      return "Automatic";
    case WeaponID::shotgun:
      return "Shotgun";
    case WeaponID::rocketgun:
      return "Rocket launcher";
    case WeaponID::molotov:
      return "Molotov";
    case WeaponID::noWeapon:
      break;
  }
  return "Fists";
}

void WeaponInHandText::Update() {
  if (!player_) {
    if (CharParameters* params = CharParameters::inst()) player_ = params->GetComponent<ThirdPersonCharacter>();
  }
  const ThirdPersonCharacter* player = player_.Get();
  const Weapon* weapon = player != nullptr ? player->currentWeapon.Get() : nullptr;
  const WeaponID id = weapon != nullptr ? weapon->weaponID : WeaponID::noWeapon;
  // Until any_ is set nothing has been written, so bare hands, which equal the initial shown_,
  // still get their first text.
  if (any_ && id == shown_) return;
  engine::Text* text = GetComponent<engine::Text>();
  // Returns before shown_ is updated, so the write is tried again next frame.
  if (text == nullptr) return;
  shown_ = id;
  any_ = true;
  text->SetText(std::string(NameOf(id)));
}

}  // namespace game
