#include "game/ui/GameMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace game {

void GameMenu::Awake() { instance_ = this; }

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
  OnReplaySuccess.Raise();
}

void RegisterGameMenu() { engine::ComponentRegistry::Register<GameMenu>("GameMenu"); }

}  // namespace game
