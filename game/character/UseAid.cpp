#include "game/character/UseAid.h"

#include "engine/ui/Button.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"

namespace game {

// Wires the button on the same object to OnClick, which trades one first-aid kit for full life.
void UseAid::Start() {
  if (auto* button = GetComponent<engine::Button>()) click_ = button->onClick.Subscribe([this] { OnClick(); });
}

// A kit is spent only when it heals something.
void UseAid::OnClick() {
  CharParameters* player = CharParameters::inst();
  if (player == nullptr || player->inventarAids <= 0) return;
  CharLife* life = player->GetComponent<CharLife>();
  // max_health is a multiplier on 100, so 1.5 makes full life 150. Both early returns come before
  // the kit is taken.
  const float full = 100.0f * player->max_health;
  if (life == nullptr || life->lifes >= full) return;
  --player->inventarAids;
  life->lifes = full;
}

}  // namespace game
