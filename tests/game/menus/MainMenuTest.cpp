/*
 * Tests which state the main menu starts in and how its buttons and the back key move it on.
 * MakeMenu builds a small menu by hand, with bare panels in place of the real scene, so each test
 * picks the login setting itself. The starting state depends on that setting, on the store and on
 * static flags of MainMenu, which the fixture resets once per test. Two menus made in one test
 * therefore share what the first one left.
 */
#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/menus/LevelsManager.h"
#include "game/menus/MainMenu.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using game::MainMenu;
using MenuState = MainMenu::State;

class MainMenuTest : public coretest::RuntimeTest {
protected:
  MainMenuTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::UIManager::Reset();
    game::LevelsManager::Reload();
    MainMenu::socialPanelShowed = false;
    MainMenu::noInternetWindowShowed = false;
  }
  // The root stays inactive until the login setting, the panels and the e-mail field are in place,
  // because the menu may use them as soon as it starts. After the one frame at the end its
  // starting state is settled.
  MainMenu* MakeMenu(bool login) {
    GameObject* root = GameObject::Create("Menu");
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    auto* menu = root->AddComponent<MainMenu>();
    menu->login = login;
    // The list holds the addresses of the menu's fields, so the assignment in the loop fills in
    // the menu itself.
    for (auto* panel : {&menu->initPanel, &menu->mainPanel, &menu->settingsPanel, &menu->exitPanel, &menu->loadingPanel,
                        &menu->socialPanel, &menu->emailPanel}) {
      *panel = GameObject::Create("Panel", &root->transform());
    }
    GameObject* field = GameObject::Create("Email", &menu->emailPanel->transform());
    menu->emailInputField = field->AddComponent<engine::InputField>();
    root->SetActive(true);
    Step();
    return menu;
  }
  // A press shows as down in the next frame and as up in the one after.
  void PressEscape() {
    // The menu sees the key only while a frame runs, so the press does nothing until the steps
    // below.
    runtime_.System<engine::InputSystem>().PressKey("Escape");
    Step(2);
  }
};

TEST_F(MainMenuTest, AFirstStartOffersTheLoginOnceThenTheMenu) {
  MainMenu* menu = MakeMenu(true);
  EXPECT_EQ(menu->state, MenuState::Social);
  EXPECT_TRUE(menu->socialPanel->activeSelf());
  PressEscape();
  EXPECT_EQ(menu->state, MenuState::Menu);
  EXPECT_TRUE(MainMenu::ShowDiscardADS());
  EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("ShowDiscardADS"), 1);
  // Back in the menu scene later in the run: no login panel again.
  engine::Destroy(&menu->gameObject());
  Step();
  // The store and the flags still hold what the first menu set, as they would when the player
  // returns from a level.
  EXPECT_EQ(MakeMenu(true)->state, MenuState::Menu);
}

TEST_F(MainMenuTest, ARegisteredPlayerGoesStraightToTheMenu) {
  // Written before the menu is made, since the menu decides on the login panel when it starts.
  engine::KeyValueStore::Instance().SetInt("NetAuth", 1);
  EXPECT_EQ(MakeMenu(true)->state, MenuState::Menu);
}

TEST_F(MainMenuTest, TheBackKeyStepsThroughTheStates) {
  MainMenu* menu = MakeMenu(false);
  struct Case {
    MenuState from, to;
  };
  const Case cases[] = {{MenuState::Menu, MenuState::Exit},     {MenuState::Exit, MenuState::Menu},
                        {MenuState::Settings, MenuState::Menu}, {MenuState::Levels, MenuState::Menu},
                        {MenuState::Email, MenuState::Social},  {MenuState::Loading, MenuState::Loading}};
  for (const Case& c : cases) {
    // Each state is set directly, so a case does not depend on where the one before ended. Loading
    // ignores the key: a load under way cannot be left.
    menu->ChangeState(c.from);
    PressEscape();
    EXPECT_EQ(menu->state, c.to) << static_cast<int>(c.from);
  }
}

// Play without a level list goes straight to the first level; Training goes
// to the practice field.
TEST_F(MainMenuTest, PlayAndTrainingLoadTheirSceneAtOnce) {
  struct SceneButton {
    void (MainMenu::*press)();
    const char* scene;
  };
  for (const SceneButton& b :
       {SceneButton{&MainMenu::PlayButton, "Level1"}, SceneButton{&MainMenu::TrainingButton, "Training"}}) {
    MainMenu* menu = MakeMenu(false);
    (menu->*b.press)();
    EXPECT_EQ(menu->state, MenuState::Loading) << b.scene;
    // The state changes within the click, but the scene only some frames later; the limit makes a
    // load that never ends fail instead of hang.
    for (int i = 0; i < 200 && runtime_.scenes().activeScene().name() != b.scene; ++i) Step();
    EXPECT_EQ(runtime_.scenes().activeScene().name(), b.scene);
  }
}

TEST_F(MainMenuTest, AnInvalidAddressStaysOnTheEntryPanelSayingSo) {
  MainMenu* menu = MakeMenu(false);
  menu->EmailButton_OnClick();
  menu->emailInputField->SetText("hero@localhost");
  menu->ConfirmEmailButton_OnClick();
  EXPECT_EQ(menu->state, MenuState::Email);
  // The message takes the place of the typed text in the same field, so an address has to be
  // entered again before the next try.
  EXPECT_EQ(menu->emailInputField->text(), "Invalid e-mail...");
  menu->emailInputField->SetText("hero@city.ru");
  menu->ConfirmEmailButton_OnClick();
  EXPECT_EQ(menu->state, MenuState::Menu);
}

}  // namespace
