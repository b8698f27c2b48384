#pragma once

#include "engine/ui/ButtonClickHandler.h"

namespace game {

// A button of the VK window, its cards or the starter scene: a click runs
// `action`.
class VkButton : public engine::ButtonClickHandler {
public:
  enum class Action {
    Open = 0,   // the VK window
    Close = 1,  // the VK window
    Login = 2,
    Logout = 3,
    JoinGroup = 4,          // the game's group
    JoinPlatformGroup = 5,  // the maker's group
    InviteFriend = 6,       // the friend of the card the button is on
    InvitePlayer = 7,       // the player's card: the network's sample invitation
    Back = 8,               // the controller's way out: the starter scene
    MainMenu = 9            // the menu scene
  };
  friend constexpr int EnumCount(Action) { return 10; }

  Action action = Action::Open;

  void Fields(engine::FieldVisitor& v) override;

protected:
  void OnButtonClick() override;
};

}  // namespace game
