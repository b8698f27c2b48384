/*
 * Passes a click on a main menu button to the MainMenu method that `action` selects, or to
 * OpenMetaScreen() for the shop, leaderboard, collection and achievements.
 */
#include "game/menus/MainMenuButton.h"

#include "engine/core/Fields.h"
#include "game/menus/MainMenu.h"
#include "game/meta/hud/MetaScreens.h"

namespace game {

void MainMenuButton::Fields(engine::FieldVisitor& v) { v("action", action); }

void MainMenuButton::OnButtonClick() {
  MainMenu* menu = MainMenu::Instance();
  // The check covers the meta screens too: without a MainMenu in the scene, none of the actions
  // runs.
  if (menu == nullptr) return;
  switch (action) {
    case Action::Play: menu->PlayButton(); break;
    case Action::Levels: menu->LevelsButton(); break;
    case Action::Settings: menu->SettingsButton(); break;
    case Action::Exit: menu->ExitButton(); break;
    case Action::Back: menu->BackButton(); break;
    case Action::Email: menu->EmailButton_OnClick(); break;
    case Action::ConfirmEmail: menu->ConfirmEmailButton_OnClick(); break;
    // These four go by screen name and not through the menu; achievements open under "profile".
    case Action::Shop: OpenMetaScreen("shop"); break;
    case Action::Leaderboard: OpenMetaScreen("board"); break;
    case Action::Collection: OpenMetaScreen("cards"); break;
    case Action::Achievements: OpenMetaScreen("profile"); break;
    case Action::QUELM: menu->QUELMButton_OnClick(); break;
    case Action::VK: menu->VKButton_OnClick(); break;
    case Action::Training: menu->TrainingButton(); break;
  }
}

}  // namespace game
