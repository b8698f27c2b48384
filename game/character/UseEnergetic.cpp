/*
 * Wires the button on the same object to OnClick, which trades one drink for full stamina.
 */
#include "game/character/UseEnergetic.h"

#include "engine/ui/Button.h"
#include "game/progress/CharParameters.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

void UseEnergetic::Start() {
  if (auto* button = GetComponent<engine::Button>()) click_ = button->onClick.Subscribe([this] { OnClick(); });
}

// A drink is spent only when stamina is short of full.
void UseEnergetic::OnClick() {
  CharParameters* player = CharParameters::inst();
  if (player == nullptr || player->inventarEnergetics <= 0) return;
  auto* tpc = player->GetComponent<ThirdPersonCharacter>();
  // staminaParam is compared with max_stamina directly, with no scaling. Every refusal returns
  // before the count drops, so a refused click costs nothing.
  if (tpc == nullptr || tpc->staminaParam >= player->max_stamina) return;
  --player->inventarEnergetics;
  tpc->staminaParam = player->max_stamina;
}

}  // namespace game
