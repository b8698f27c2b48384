/*
 * Lets the console open, log in and close the VK window, answering with one line on the state it
 * is left in.
 */
#include "game/social/SocialCommands.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/social/SocialClient.h"
#include "game/social/VkIntegration.h"
#include "game/social/VkIntegrationUI.h"

namespace game {
namespace {

std::string Describe() {
  const VkIntegrationUI* ui = VkIntegrationUI::Instance();
  std::string panel = "hidden";
  // MAIN covers both panels, so the friends panel's own active flag tells them apart.
  if (ui != nullptr && ui->state == VkIntegrationUI::VkIntegrationUIState::MAIN) {
    const bool friends = ui->mainWindow && ui->mainWindow->activeSelf();
    panel = friends ? "friends panel" : "login panel";
  }
  // VkClient() makes the shared client if there is none yet, so even a plain query can create it.
  return "vk window " + panel + ", " + (VkClient().IsLoggedIn() ? "logged in" : "logged out");
}

// For commands that need an existing window: throwing ends the command before it touches anything.
VkIntegrationUI& Window() {
  VkIntegrationUI* ui = VkIntegrationUI::Instance();
  if (ui == nullptr) throw engine::ConsoleError("no VK window in this scene (vk show makes one)");
  return *ui;
}

}  // namespace

void RegisterSocialCommands() {
  engine::Console::Register("vk", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "vk");
    return Describe();
  });
  engine::Console::Register("vk show", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "vk show");
    VkIntegrationUI::ShowStatic();
    return Describe();
  });
  engine::Console::Register("vk login", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "vk login");
    // The line returned describes the moment after the call; a login answered later is not in it
    // yet.
    Window().Login_OnbuttonClick();
    return Describe();
  });
  engine::Console::Register("vk close", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "vk close");
    Window().Close();
    return Describe();
  });
}

}  // namespace game
