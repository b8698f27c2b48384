/*
 * Shows, switches and closes the VK window. ShowStatic() finds or makes the window, and Show()
 * brings it to the front, listens for failed requests and picks a panel by the login state. A
 * successful login leads back to the main panel, which starts the controller's requests. `state`
 * decides whether the canvas is drawn and whether Escape is heard, so it is changed through
 * ChangeState().
 */
#include "game/social/VkIntegrationUI.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/platform/Input.h"
#include "engine/social/SocialClient.h"
#include "engine/ui/Canvas.h"
#include "game/locale/XLocalization.h"
#include "game/locale/sound/SoundPlayer.h"
#include "game/progress/AppInfo.h"
#include "game/social/VkIntegration.h"
#include "game/social/VkIntegrationController.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

void SetShown(engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

// Sound is optional: without a player or a clip nothing happens.
void Play(const engine::AudioClipRef& clip) {
  SoundPlayer* player = SoundPlayer::Instance();
  if (player != nullptr && clip) player->Play(clip.Get());
}

}  // namespace

void VkIntegrationUI::Fields(engine::FieldVisitor& v) {
  v("mainWindow", mainWindow);
  v("logoutWindow", logoutWindow);
  v("success", success);
  v("error", error);
  v("canvas", canvas);
}

void VkIntegrationUI::Awake() {
  instance = this;
  // A canvas already set through the fields wins over the one on this object.
  if (!canvas) canvas = GetComponent<engine::Canvas>();
}

VkIntegrationUI* VkIntegrationUI::FindOrCreate() {
  // Tries the remembered window, then one in the scene, and only then the template, so repeated
  // calls do not stack up windows.
  if (VkIntegrationUI* known = instance.Get()) return known;
  VkIntegrationUI* ui = engine::FindObjectOfType<VkIntegrationUI>(true);
  if (ui == nullptr) {
    engine::GameObject* prototype = engine::Resources::LoadTemplate(kTemplate);
    if (prototype == nullptr) {
      engine::Log::Error(std::string("window template '") + kTemplate + "' could not be loaded; window not shown");
      return nullptr;
    }
    ui = engine::Instantiate(*prototype)->GetComponentInChildren<VkIntegrationUI>(true);
  }
  // Can be null when the template holds no such component, which is why callers test the result.
  instance = ui;
  return ui;
}

void VkIntegrationUI::ShowStatic() {
  if (VkIntegrationUI* ui = FindOrCreate()) ui->Show();
}

void VkIntegrationUI::CloseStatic() {
  if (VkIntegrationUI* ui = FindOrCreate()) ui->Close();
}

VkIntegrationController* VkIntegrationUI::Controller() const { return GetComponent<VkIntegrationController>(); }

void VkIntegrationUI::Show() {
  if (engine::Canvas* own = canvas.Get()) UIManager::SetToFront(*own);
  // This also shows the main panel, so it has to come before the choice below, which may hide that
  // panel again.
  ChangeState(VkIntegrationUIState::MAIN);
  AppInfo::Instance().SetPause(true);
  // Failed requests are told to the player while the window is there.
  notices_ = VkClient().errorNotice().Subscribe([this](const engine::SocialError& failure) { ShowNotice(failure); });
  // The notice subscription above must already be in place: the steps below may start requests,
  // and a failure reported at once would otherwise go unheard.
  VkIntegrationController* controller = Controller();
  if (controller == nullptr) return;
  if (controller->IsUserLoggedIn()) {
    ShowMainWindow();
  } else {
    ShowLogoutWindow();
  }
}

void VkIntegrationUI::ShowNotice(const engine::SocialError& failure) {
  Play(error);
  // Being offline has a text of its own; the other kinds of failure share one.
  const bool offline = failure.kind == engine::SocialError::Kind::Offline;
  AlertWindow::Show(XLocalization::Get(offline ? "VK_offline" : "VK_request_failed"));
}

void VkIntegrationUI::ShowMainWindow() {
  // Asks for the player and friends at each showing, so the cards are refreshed when the window is
  // opened again.
  if (VkIntegrationController* controller = Controller()) controller->startWorkingWithVk();
  SetShown(mainWindow, true);
  SetShown(logoutWindow, false);
}

void VkIntegrationUI::ShowLogoutWindow() {
  SetShown(mainWindow, false);
  SetShown(logoutWindow, true);
}

void VkIntegrationUI::Login_OnbuttonClick() {
  VkIntegrationController* controller = Controller();
  if (controller == nullptr) return;
  // The login may be answered after the window is gone, so the handler holds a reference and not
  // `this`.
  const engine::Ref<VkIntegrationUI> self = this;
  controller->Login([self] {
    VkIntegrationUI* ui = self.Get();
    // The event alone is not taken as success: the client must also say it is logged in before the
    // panel changes.
    if (ui == nullptr || !VkIntegrationController::vkapi().IsLoggedIn()) return;
    Play(ui->success);
    ui->ShowMainWindow();
  });
}

void VkIntegrationUI::LogoutAndShowLoginWindow() {
  // The controller drops its login handler here, so a later login by other means does not switch
  // this window's panel.
  if (VkIntegrationController* controller = Controller()) controller->LogOut();
  ShowLogoutWindow();
}

void VkIntegrationUI::Close() {
  SetShown(mainWindow, false);
  SetShown(logoutWindow, false);
  if (engine::Canvas* own = canvas.Get()) UIManager::Remove(*own);
  ChangeState(VkIntegrationUIState::NOVIS);
  // From here on, failed requests no longer raise an alert for a window that is closed.
  notices_.Cancel();
}

void VkIntegrationUI::ChangeState(VkIntegrationUIState next) {
  state = next;
  // Hidden, the window draws nothing, not even its shade.
  if (engine::Canvas* own = canvas.Get()) own->SetEnabled(state != VkIntegrationUIState::NOVIS);
  // Only showing is done here; hiding the panels is left to Close() and ShowLogoutWindow().
  if (state == VkIntegrationUIState::MAIN) SetShown(mainWindow, true);
}

void VkIntegrationUI::Update() {
  engine::Canvas* own = canvas.Get();
  // Escape counts only for the top window, so one lying above this is not closed together with it.
  if (state == VkIntegrationUIState::NOVIS || own == nullptr || !UIManager::isTopWindow(*own)) return;
  if (engine::Input::GetKeyDown("Escape")) Close();
}

}  // namespace game
