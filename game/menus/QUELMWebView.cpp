/*
 * Shows one page in a web view and leads back to the "Menu" level. Start readies the view in
 * order: initialise, set margins, load the address, make it visible. From then on the Back button
 * and the Escape key both end in BackButton_OnClick, where the leaving_ flag lets just the first
 * of them load the level.
 */
#include "game/menus/QUELMWebView.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/menus/LevelsManager.h"
#include "game/progress/AppInfo.h"
#include "game/ui/UIManager.h"

namespace game {

void QUELMWebView::Fields(engine::FieldVisitor& v) {
  v("wvo", wvo);
  v("backButton", backButton);
}

// A 1920 x 1080 screen with a banner height of 50 and a scale of 0.5 gives sides of 1920 / 100 =
// 19, a top of 1080 * 70 / 720 = 105 and a bottom of 50 / 0.5 + 19 = 119.
engine::WebViewMargins QUELMWebView::Margins(int screenWidth, int screenHeight, float bannerHeight,
                                             float screenSizeDelta) {
  engine::WebViewMargins margins;
  margins.left = screenWidth / 100;
  margins.right = margins.left;
  margins.top = engine::SaturatingInt(static_cast<double>(static_cast<std::int64_t>(screenHeight) * 70 / 720));
  const bool measured = screenSizeDelta > 0.0f && std::isfinite(screenSizeDelta);
  const int banner = measured ? engine::SaturatingInt(bannerHeight / screenSizeDelta) : 0;
  margins.bottom = engine::SaturatingAdd(banner, margins.left);
  return margins;
}

std::string QUELMWebView::GetAppUrl() { return AppInfo::Instance().AppUrl(); }

void QUELMWebView::Start() {
  // A view assigned through the wvo field is reused; one is added to this object only when the
  // field is empty.
  if (!wvo) wvo = gameObject().AddComponent<engine::WebView>();
  engine::WebView* view = wvo.Get();
  view->Init([](const std::string& message) { engine::Log::Info("CallFromJS[" + message + "]"); });
  const UIManager* manager = UIManager::Instance();
  view->SetMargins(Margins(engine::Device::screenWidth(), engine::Device::screenHeight(), manager->bannerHeight(),
                           manager->ScreenSizeDelta()));
  const std::string url = GetAppUrl();
  if (url.empty()) engine::Log::Warning("[QUELM] no page to show: the application settings have no AndroidAppUrl");
  view->LoadURL(url);
  view->SetVisible(true);
  if (engine::Button* back = backButton.Get()) backClick_ = back->onClick.Subscribe([this] { BackButton_OnClick(); });
}

// The back key leaves the page as the Back button does, as on every screen.
void QUELMWebView::Update() {
  if (engine::Input::GetKeyDown("Escape")) BackButton_OnClick();
}

void QUELMWebView::BackButton_OnClick() {
  if (leaving_) return;
  leaving_ = true;
  LevelsManager::LoadLevel("Menu");
}

}  // namespace game
