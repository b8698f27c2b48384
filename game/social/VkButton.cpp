/*
 * Turns a click into the one step chosen by `action`. Window steps go to the current
 * VkIntegrationUI, group steps and the way back to the controller beside it, and invitations to
 * the card that holds the button.
 */
#include "game/social/VkButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/social/FriendManager.h"
#include "game/social/UserManager.h"
#include "game/social/VkIntegrationController.h"
#include "game/social/VkIntegrationUI.h"

namespace game {
namespace {

// The controller is looked for on the window's own object, so it is null while there is no window.
VkIntegrationController* Controller() {
  VkIntegrationUI* ui = VkIntegrationUI::Instance();
  return ui != nullptr ? ui->GetComponent<VkIntegrationController>() : nullptr;
}

}  // namespace

void VkButton::Fields(engine::FieldVisitor& v) { v("action", action); }

void VkButton::OnButtonClick() {
  VkIntegrationUI* ui = VkIntegrationUI::Instance();
  switch (action) {
    case Action::Open:
      // Only this case can make a window; the other window steps do nothing without one.
      VkIntegrationUI::ShowStatic();
      break;
    case Action::Close:
      if (ui != nullptr) ui->Close();
      break;
    case Action::Login:
      if (ui != nullptr) ui->Login_OnbuttonClick();
      break;
    case Action::Logout:
      if (ui != nullptr) ui->LogoutAndShowLoginWindow();
      break;
    case Action::JoinGroup:
      if (VkIntegrationController* controller = Controller()) controller->JoinGroup();
      break;
    case Action::JoinPlatformGroup:
      if (VkIntegrationController* controller = Controller()) controller->JoinPlatformGroup();
      break;
    case Action::InviteFriend:
      // Searching the button's parents picks the card it sits on, so equal buttons on several
      // cards each invite their own friend.
      if (FriendManager* card = GetComponentInParent<FriendManager>()) card->Invite();
      break;
    case Action::InvitePlayer:
      if (UserManager* card = GetComponentInParent<UserManager>()) card->Invite();
      break;
    case Action::Back:
      if (VkIntegrationController* controller = Controller()) controller->Back();
      break;
    case Action::MainMenu:
      engine::Runtime::Current().scenes().LoadScene("Menu");
      break;
  }
}

}  // namespace game
