/*
 * Runs the menu scene as a set of states with one panel each, and carries out the buttons'
 * actions. Awake() prepares the languages and the canvas, then Start() calls Loading(), which
 * either leaves the start-up state through BackButton() or stops there with a notice. From then on
 * state changes go through ChangeState(), which sets the panels. The flags for what was already
 * shown are static, so they outlive the scene's menu object.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"
#include "game/menus/EmailCheck.h"
#include "game/menus/LevelsManager.h"
#include "game/menus/PanelSwitch.h"
#include "game/meta/shop/Shop.h"
#include "game/progress/AppInfo.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

SendMsgAndroidUtil& Host() { return SendMsgAndroidUtil::Instance(); }

}  // namespace

bool MainMenu::ShowDiscardADS() { return engine::KeyValueStore::Instance().GetInt("ShowDiscardADS", 0) == 1; }
void MainMenu::SetShowDiscardADS(bool value) { engine::KeyValueStore::Instance().SetInt("ShowDiscardADS", value ? 1 : 0); }
bool MainMenu::IsRegistered() { return engine::KeyValueStore::Instance().GetInt("NetAuth", 0) == 1; }

void MainMenu::Fields(engine::FieldVisitor& v) {
  v("initPanel", initPanel);
  v("mainPanel", mainPanel);
  v("settingsPanel", settingsPanel);
  v("levelsPanel", levelsPanel);
  v("exitPanel", exitPanel);
  v("loadingPanel", loadingPanel);
  v("socialPanel", socialPanel);
  v("emailPanel", emailPanel);
  v("shopButton", shopButton);
  v("exitButton", exitButton);
  v("confirmButton", confirmButton);
  v("notify", notify);
  v("emailInputField", emailInputField);
  v("requireInternet", requireInternet);
  v("login", login);
}

void MainMenu::Awake() {
  instance_ = this;
  Host().NotifyMessage("Game Start");
  Languages::Init();
  canvas_ = GetComponent<engine::Canvas>();
}

void MainMenu::Start() {
  ShowPanel(shopButton, Shop::Instance().useShop);
  AppInfo::Instance().SetPause(false);
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
  Loading();
  // Quitting is for desktop programs: a phone leaves its apps by itself.
  const engine::DevicePlatform platform = engine::Device::platform();
  ShowPanel(exitButton, platform == engine::DevicePlatform::Desktop || platform == engine::DevicePlatform::Editor);
}

// Expects the state to be Init, where BackButton() means going on, to the social panel or the
// menu.
void MainMenu::Loading() {
  AppInfo::Instance().SetPause(false);
  ShowPanel(initPanel, true);
  for (const auto* panel : {&mainPanel, &settingsPanel, &levelsPanel, &exitPanel}) ShowPanel(*panel, false);
  if (engine::Text* text = notify.Get()) text->SetText(XLocalization::Get("Loading"));
  ShowPanel(confirmButton, false);
  const bool online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
  // The notice holds the player up once per run: a second offline visit finds
  // noInternetWindowShowed set and goes straight on.
  if (!requireInternet || online || noInternetWindowShowed) {
    BackButton();
    return;
  }
  if (engine::Text* text = notify.Get()) text->SetText(XLocalization::Get("WifiConnectionRequire"));
  ShowPanel(confirmButton, true);
  noInternetWindowShowed = true;
}

// Sets each panel from the new state alone, so the previous state does not matter and no panel of
// it stays behind.
void MainMenu::ChangeState(State next) {
  state = next;
  ShowPanel(initPanel, state == State::Init);
  ShowPanel(mainPanel, state == State::Menu);
  ShowPanel(settingsPanel, state == State::Settings);
  ShowPanel(levelsPanel, state == State::Levels);
  ShowPanel(exitPanel, state == State::Exit);
  ShowPanel(loadingPanel, state == State::Loading);
  ShowPanel(socialPanel, state == State::Social);
  ShowPanel(emailPanel, state == State::Email);
  // Read by BackButton() on the way out of Init: a return to the menu scene in the same run skips
  // the social panel.
  if (state == State::Social) socialPanelShowed = true;
}

void MainMenu::Update() {
  engine::Canvas* canvas = canvas_.Get();
  // While another window lies on top, Escape is not handled here and the pause flag is left alone.
  if (canvas != nullptr && !UIManager::isTopWindow(*canvas)) return;
  AppInfo::Instance().SetPause(false);
  if (engine::Input::GetKeyDown("Escape")) BackButton();
}

void MainMenu::BackButton() {
  // Pairs with the true sent by SettingsButton(), and goes out whatever the state, Settings or
  // not.
  Host().ClickOpenSettingBtn(false);
  switch (state) {
    case State::Init:
      // With login on, a player who is not registered and has not seen the social panel in this
      // run goes there; if any of the three fails, the menu comes next.
      ChangeState(login && !IsRegistered() && !socialPanelShowed ? State::Social : State::Menu);
      break;
    case State::Social:
      ChangeState(State::Menu);
      SetShowDiscardADS(true);
      break;
    case State::Email: ChangeState(State::Social); break;
    case State::Menu: ChangeState(State::Exit); break;
    case State::Settings:
    case State::Levels:
    case State::Exit: ChangeState(State::Menu); break;
    // Back is ignored here, so a running load keeps its panel.
    case State::Loading: break;
  }
}

void MainMenu::PlayButton() {
  Host().LoadScene("Level");
  // With more than one level the player picks from the grid; a single level is loaded at once as
  // index 0.
  if (LevelsManager::HasLevels()) {
    ChangeState(State::Levels);
    return;
  }
  ChangeState(State::Loading);
  LevelsManager::LoadGameLevel(0);
}

void MainMenu::LevelsButton() { ChangeState(State::Levels); }

void MainMenu::TrainingButton() {
  ChangeState(State::Loading);
  LevelsManager::LoadLevel("Training");
}

void MainMenu::SettingsButton() {
  Host().ClickOpenSettingBtn(true);
  ChangeState(State::Settings);
}

void MainMenu::ExitButton() { engine::Device::Quit(); }

void MainMenu::EmailButton_OnClick() { ChangeState(State::Email); }

void MainMenu::VKButton_OnClick() { OnVKButton.Raise(); }

// The social network's registration is not part of the game yet: a valid
// address goes on to the menu without registering anyone.
void MainMenu::ConfirmEmailButton_OnClick() {
  engine::InputField* field = emailInputField.Get();
  if (field == nullptr) return;
  if (!IsValidEmail(field->text())) {
    // The message replaces the typed address in the field itself, and the state stays as it was
    // for another try.
    field->SetText("Invalid e-mail...");
    return;
  }
  ChangeState(State::Menu);
}

// The loading panel carries the level loader and takes the main panel away,
// so a second click cannot queue the page a second time.
void MainMenu::QUELMButton_OnClick() {
  ChangeState(State::Loading);
  LevelsManager::LoadLevel("QUELM");
}

}  // namespace game
