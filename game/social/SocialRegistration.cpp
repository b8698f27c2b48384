/*
 * Makes the VK window available to the rest of the game. RegisterSocial() ties component types to
 * their names, adds the console commands and hooks the window to the main menu's button.
 */
#include "game/social/SocialRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "game/menus/MainMenu.h"
#include "game/social/AppUsers.h"
#include "game/social/FriendManager.h"
#include "game/social/SocialCommands.h"
#include "game/social/UserManager.h"
#include "game/social/VkButton.h"
#include "game/social/VkIntegrationController.h"
#include "game/social/VkIntegrationUI.h"
#include "game/social/VkJoinGroupWindow.h"
#include "game/social/vkcontroller.h"

namespace game {

void RegisterSocial() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<VkIntegrationController>("VkIntegrationController");
  ComponentRegistry::Register<VkIntegrationUI>("VkIntegrationUI");
  ComponentRegistry::Register<VkJoinGroupWindow>("VkJoinGroupWindow");
  ComponentRegistry::Register<UserManager>("UserManager");
  ComponentRegistry::Register<FriendManager>("FriendManager");
  ComponentRegistry::Register<AppUsers>("AppUsers");
  ComponentRegistry::Register<VkButton>("VkButton");
  ComponentRegistry::Register<vkcontroller>("vkcontroller");
  RegisterSocialCommands();
  // The menu sits below this layer: it raises, the window opens. Registering
  // again replaces the one subscription.
  static engine::Subscription vkButton;
  // The handler captures nothing and looks the window up at each click, so no window has to exist
  // when this runs. The subscription is static because it must outlive this call.
  vkButton = MainMenu::OnVKButton.Subscribe([] { VkIntegrationUI::ShowStatic(); });
}

}  // namespace game
