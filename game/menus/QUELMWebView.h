#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebView.h"

namespace engine {
class Button;
}

namespace game {

// The web-page scene: the game's page in a web view over the screen, inset
// from the edges and kept clear of the advertising banner, with a way back
// to the menu.
class QUELMWebView : public engine::Component {
public:
  // Made on the first frame when the scene brings none.
  engine::Ref<engine::WebView> wvo;
  engine::Ref<engine::Button> backButton;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The page shown: the game's store page.
  static std::string GetAppUrl();
  void BackButton_OnClick();
  // The page keeps itself current; there is nothing to reload.
  void reload() {}

  // Left and right 1 % of the width, the top 70 px of a 720 px screen scaled
  // to the height, the bottom the banner's height in pixels plus the side
  // margin. A scale of 0 (no canvas measured yet) counts no banner.
  static engine::WebViewMargins Margins(int screenWidth, int screenHeight, float bannerHeight, float screenSizeDelta);

private:
  engine::Subscription backClick_;
  // Set by the first way back: a second click or key before the menu has
  // loaded must not queue the menu twice.
  bool leaving_ = false;
};

}  // namespace game
