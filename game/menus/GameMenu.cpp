#include "game/menus/GameMenu.h"

#include "engine/core/Log.h"
#include "game/character/CharLife.h"

namespace game {

void GameMenu::Awake() {
  instance_ = this;
  // Only the menu in charge ends the game; every hit on a dead player asks
  // again, and a game that has ended ignores the repeats.
  playerDied_ = CharLife::OnPlayerDied.Subscribe([this](CharLife& player) {
    if (Instance() != this) return;
    OnEnd(false, 0, 0, -1);
    deadPlayer_ = &player;
  });
}

void GameMenu::OnEnd(bool _won, int goldAward, int xpAward, int progress) {
  if (state == State::Complete) return;
  gold_ = goldAward;
  xp_ = xpAward;
  won_ = _won;
  progress_ = progress;
  ++endCount_;
  // Until revives are offered, a death is the end of the level.
  state = State::Complete;
  engine::Log::Info(_won ? "Game over: won" : "Game over: lost");
}

void GameMenu::ReplaySuccess() {
  state = State::Normal;
  if (CharLife* player = deadPlayer_.Get()) player->Revive();
  deadPlayer_ = nullptr;
  OnReplaySuccess.Raise();
}


}  // namespace game
