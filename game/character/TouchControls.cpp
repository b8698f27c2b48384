#include "game/character/TouchControls.h"

#include "engine/core/Fields.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/progress/CharParameters.h"

namespace game {

void TouchControls::Fields(engine::FieldVisitor& v) { v("charController", charController); }

bool TouchControls::Wanted() {
  const engine::DevicePlatform platform = engine::Device::platform();
  return platform == engine::DevicePlatform::Android || platform == engine::DevicePlatform::IPhone || shownOnDesktop_;
}

ThirdPersonCharacter* TouchControls::Player() {
  if (!player_) {
    if (CharParameters* params = CharParameters::inst()) player_ = params->GetComponent<ThirdPersonCharacter>();
  }
  return player_.Get();
}

void TouchControls::Update() {
  ThirdPersonCharacter* player = Player();
  // In a car the player's body is switched off and the car's own buttons show.
  const bool onFoot = player != nullptr && player->isActiveAndEnabled();
  if (engine::GameObject* panel = charController.Get()) {
    const bool shown = Wanted() && onFoot;
    if (panel->activeSelf() != shown) panel->SetActive(shown);
  }
  if (player == nullptr) return;
  if (onFoot && engine::Input::GetButtonDown("SuperAttack")) player->SuperAttake(1);
  // Hiding the panel mid-press lets the button go: the attack ends too.
  if (engine::Input::GetButtonUp("SuperAttack")) player->SuperAttake(0);
}

}  // namespace game
