#include "game/menus/MenusRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/FinalInfo.h"
#include "game/menus/GameMenu.h"
#include "game/menus/GameMenuButton.h"
#include "game/menus/LanguageChoice.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuButton.h"
#include "game/menus/MenuCommands.h"

namespace game {

void RegisterMenus() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameMenu>("GameMenu");
  ComponentRegistry::Register<FinalInfo>("FinalInfo");
  ComponentRegistry::Register<GameMenuButton>("GameMenuButton");
  ComponentRegistry::Register<LevelLoader>("LevelLoader");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<MainMenuButton>("MainMenuButton");
  ComponentRegistry::Register<LanguageChoice>("LanguageChoice");
  RegisterMenuCommands();
}

}  // namespace game
