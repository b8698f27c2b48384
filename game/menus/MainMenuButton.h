#pragma once

#include "engine/ui/ButtonClickHandler.h"

namespace game {

// A button of the main menu's panels: a click runs `action` on the menu.
class MainMenuButton : public engine::ButtonClickHandler {
public:
  enum class Action {
    Play = 0,
    Levels = 1,
    Settings = 2,
    Exit = 3,
    Back = 4,
    Email = 5,
    ConfirmEmail = 6,
    Shop = 7,
    Leaderboard = 8,
    Collection = 9,
    Achievements = 10,
    QUELM = 11,
    VK = 12,
    Training = 13
  };
  friend constexpr int EnumCount(Action) { return 14; }

  Action action = Action::Back;

  void Fields(engine::FieldVisitor& v) override;

protected:
  void OnButtonClick() override;
};

}  // namespace game
