/*
 * Keeps a single achievements screen alive across scenes and turns unlock and level-up events into
 * notices that open the profile window. Ensure creates the screen from its template, Awake claims
 * the static instance, and Start picks a layout and subscribes to AchievementsManager. Opening and
 * closing the window go through this class, which keeps the window's visibility and the canvas's
 * place in UIManager in step.
 */
#include "game/meta/achievements/AchievementsUI.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "game/locale/XLocalization.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/achievements/AchievementPanel.h"
#include "game/meta/achievements/ProfileWindow.h"
#include "game/meta/multiplayer/MultiplayerPanel.h"
#include "game/meta/shop/ShopUI.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "game/ui/WindowTemplate.h"

namespace game {
namespace {

constexpr float kNoticeSeconds = 3.0f;

void Notice(const std::string& message) {
  // The action looks the screen up when it runs and captures nothing, so it does nothing if the
  // screen is gone by then.
  UINotification::ShowNotification(
      nullptr, message, kNoticeSeconds, false,
      [] {
        if (AchievementsUI* screen = AchievementsUI::Instance()) screen->ShowProfileWindow();
      },
      UINotificationParameters::TopSmall());
}

void ShowPanel(ProfileWindow* window, bool on) {
  if (window != nullptr) window->gameObject().SetActive(on);
}

}  // namespace

void AchievementsUI::Fields(engine::FieldVisitor& v) {
  v("profileWindowHorizontal", profileWindowHorizontal);
  v("profileWindowVertical", profileWindowVertical);
  v("notification", notification);
  v("debug", debug);
  v("scrollPos", scrollPos);
}

AchievementsUI* AchievementsUI::Ensure() {
  if (instance_) return instance_.Get();
  engine::GameObject* prototype = engine::Resources::LoadTemplate(kTemplate);
  if (prototype == nullptr) {
    engine::Log::Error(std::string("achievements screen template '") + kTemplate + "' is missing");
    return nullptr;
  }
  engine::Instantiate(*prototype);
  // Instantiate's result is not used: the instance is set by Awake on the new copy, so this relies
  // on Awake having run by now.
  return instance_.Get();
}

void AchievementsUI::Awake() {
  engine::GameObject& root = transform().root().gameObject();
  // A second copy destroys its whole root, not just this component, and leaves before it can
  // replace the instance.
  if (instance_ && instance_.Get() != this) {
    // The first screen keeps its subscriptions; a later scene's copy goes.
    engine::Destroy(&root);
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&root);
  canvas_ = WindowCanvas(root);
  // Both layouts start hidden, whichever is chosen later.
  ShowPanel(profileWindowHorizontal.Get(), false);
  ShowPanel(profileWindowVertical.Get(), false);
}

void AchievementsUI::ChooseLayout() {
  // 1080 by 1920 is portrait; a square screen counts as landscape. Without a vertical window the
  // horizontal one serves both shapes.
  const bool portrait = engine::Device::screenWidth() < engine::Device::screenHeight();
  profileWindow_ = portrait && profileWindowVertical ? profileWindowVertical : profileWindowHorizontal;
}

void AchievementsUI::Start() {
  // A duplicate that Awake has marked for destruction must not subscribe, or each unlock would be
  // announced twice.
  if (instance_.Get() != this) return;
  ChooseLayout();
  if (AchievementPanel* panel = notification.Get()) panel->gameObject().SetActive(false);
  AchievementsManager::EnsureLoaded();  // a broken table is logged; the screen still works
  unlock_ = AchievementsManager::OnUnlock.Subscribe([this](const Achievement& ach) { ShowNotify(ach); });
  levelUp_ = AchievementsManager::OnLevelUp.Subscribe([this](int level) { ShowLevelUpNotify(level); });
}

void AchievementsUI::Update() {
  // The open test keeps Escape from closing a window that isn't showing.
  if (profileWindowOpen() && BackKeyOnTop(canvas_.Get())) CloseProfileWindow();
}

bool AchievementsUI::profileWindowOpen() const {
  const ProfileWindow* window = profileWindow_.Get();
  return window != nullptr && window->gameObject().activeSelf();
}

void AchievementsUI::ShowProfileWindow() {
  // Covers a call that arrives before Start has chosen a layout.
  if (!profileWindow_) ChooseLayout();
  SendMsgAndroidUtil::Instance().ClickOpenUIBtn("profileWindow", true);
  if (ProfileWindow* window = profileWindow_.Get()) {
    window->gameObject().SetActive(true);
    // Refilled at every opening, so progress made while the window was closed shows up.
    window->Setup();
  }
  // Being in front is also what lets the back key reach this window, as BackKeyOnTop accepts only
  // the top canvas.
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
  PauseGame();
}

// Undoes the showing and the canvas's place in UIManager, but not the pause: this method doesn't
// set the game running again.
void AchievementsUI::CloseProfileWindow() {
  SendMsgAndroidUtil::Instance().ClickOpenUIBtn("profileWindow", false);
  ShowPanel(profileWindow_.Get(), false);
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::Remove(*canvas);
}

void AchievementsUI::ShowNotify(const Achievement& ach) {
  SendMsgAndroidUtil::Instance().ClickOpenUIBtn("Level Up!", true);
  Notice(XLocalization::Get("Achievement obtained") + "\n" + XLocalization::Get(ach.name));
}

void AchievementsUI::ShowLevelUpNotify(int level) {
  SendMsgAndroidUtil::Instance().ClickOpenUIBtn("Level Up!", false);
  // Levels count from zero, so an event carrying 4 is announced as level 5.
  Notice(XLocalization::Get("Level Up!") + "\n" + XLocalization::Get("Your level now is") + " " +
         std::to_string(level + 1));
}

void AchievementsUI::ShopButton_OnClick() { ShopUI::Show(); }

void AchievementsUI::LeaderboardButton_OnClick() { MultiplayerPanel::ShowLeaderboard(); }

}  // namespace game
