#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/WeaponID.h"

namespace game {

class ThirdPersonCharacter;

// The name of the weapon in the player's hand ("Fists" with none), kept
// current every frame for the playing read-outs.
class WeaponInHandText final : public engine::Component {
public:
  void Update() override;
  static std::string_view NameOf(WeaponID id);

private:
  engine::Ref<ThirdPersonCharacter> player_;
  WeaponID shown_ = WeaponID::noWeapon;
  bool any_ = false;
};

}  // namespace game
