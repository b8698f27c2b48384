/*
 * Turns a click on an in-game menu button into one call on the current GameMenu, picked by the
 * `action` that Fields() exposes under the same name.
 */
#include "game/menus/GameMenuButton.h"

#include "engine/core/Fields.h"
#include "game/menus/GameMenu.h"

namespace game {

void GameMenuButton::Fields(engine::FieldVisitor& v) { v("action", action); }

void GameMenuButton::OnButtonClick() {
  GameMenu* menu = GameMenu::Instance();
  // Without a menu the click does nothing.
  if (menu == nullptr) return;
  switch (action) {
    case Action::Pause: menu->OnPause(); break;
    case Action::Back: menu->OnBack(); break;
    case Action::Menu: menu->OnMenu(); break;
    case Action::Restart: menu->OnRestart(); break;
    case Action::NextLevel: menu->OnNextLevel(); break;
    case Action::ReviveByVideo: menu->RVButton_OnClick(); break;
    case Action::ReviveByLogin: menu->FBButton_OnClick(); break;
  }
}

}  // namespace game
