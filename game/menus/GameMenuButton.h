#pragma once

#include "engine/ui/ButtonClickHandler.h"

namespace game {

// A button of the in-game menu's panels: a click runs `action` on the menu
// in charge. The panels' templates put one on each of their buttons.
class GameMenuButton : public engine::ButtonClickHandler {
public:
  enum class Action { Pause = 0, Back = 1, Menu = 2, Restart = 3, NextLevel = 4, ReviveByVideo = 5, ReviveByLogin = 6 };
  friend constexpr int EnumCount(Action) { return 7; }

  Action action = Action::Back;

  void Fields(engine::FieldVisitor& v) override;

protected:
  void OnButtonClick() override;
};

}  // namespace game
