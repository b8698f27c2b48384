/*
 * Ties the component classes of the menus to the text names they are registered under, then adds
 * the menu console commands. RegisterMenus is the single entry point, and it holds no state of its
 * own: what it does lands in the component registry and in the console. The entries do not use one
 * another's results.
 */
#include "game/menus/MenusRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/AutoScrollRect.h"
#include "game/menus/CloseMagazeBtn.h"
#include "game/menus/ComixScript.h"
#include "game/menus/ComixShower.h"
#include "game/menus/CutSceneCameraObject.h"
#include "game/menus/FinalInfo.h"
#include "game/menus/GameMenu.h"
#include "game/menus/GameMenuButton.h"
#include "game/menus/InventoryView.h"
#include "game/menus/LanguageChoice.h"
#include "game/menus/LevelButton.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LevelsUI.h"
#include "game/menus/MagazBtn.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuButton.h"
#include "game/menus/MenuCommands.h"
#include "game/menus/RandomText.h"
#include "game/menus/QUELMWebView.h"
#include "game/menus/RateButton.h"
#include "game/menus/ShowButtonByTrigger.h"
#include "game/menus/Stars.h"
#include "game/menus/Tutorial.h"
#include "game/menus/TutorialHints.h"

namespace game {

// The name is a string literal kept apart from the class, so renaming a class in C++ leaves its
// registered name as it was. A changed literal is a new name to whatever looks the component up by
// the old one.
void RegisterMenus() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameMenu>("GameMenu");
  ComponentRegistry::Register<FinalInfo>("FinalInfo");
  ComponentRegistry::Register<GameMenuButton>("GameMenuButton");
  ComponentRegistry::Register<LevelLoader>("LevelLoader");
  ComponentRegistry::Register<LevelsUI>("LevelsUI");
  ComponentRegistry::Register<LevelButton>("LevelButton");
  ComponentRegistry::Register<Stars>("Stars");
  ComponentRegistry::Register<RandomText>("RandomText");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<MainMenuButton>("MainMenuButton");
  ComponentRegistry::Register<LanguageChoice>("LanguageChoice");
  ComponentRegistry::Register<ComixScript>("ComixScript");
  ComponentRegistry::Register<ComixShower>("ComixShower");
  ComponentRegistry::Register<Tutorial>("Tutorial");
  ComponentRegistry::Register<TutorialHints>("TutorialHints");
  ComponentRegistry::Register<MagazBtn>("MagazBtn");
  ComponentRegistry::Register<CloseMagazeBtn>("CloseMagazeBtn");
  ComponentRegistry::Register<ShowButtonByTrigger>("ShowButtonByTrigger");
  ComponentRegistry::Register<CutSceneCameraObject>("CutSceneCameraObject");
  ComponentRegistry::Register<AutoScrollRect>("AutoScrollRect");
  ComponentRegistry::Register<InventoryView>("InventoryView");
  ComponentRegistry::Register<QUELMWebView>("QUELMWebView");
  ComponentRegistry::Register<RateButton>("RateButton");
  // The commands are registered in the same call, so a program that calls RegisterMenus needs no
  // separate call for them.
  RegisterMenuCommands();
}

}  // namespace game
