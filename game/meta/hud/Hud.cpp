/*
 * Connects each button to a screen name that OpenMetaScreen understands, and lifts the pause that
 * closed windows leave. Start does the wiring once; Update then watches the pause flag and the
 * window stack every frame.
 */
#include "game/meta/hud/Hud.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/meta/hud/MetaScreens.h"
#include "game/meta/shop/Shop.h"
#include "game/progress/AppInfo.h"
#include "game/ui/UIManager.h"

namespace game {

void Hud::Fields(engine::FieldVisitor& v) {
  v("characterButton", characterButton);
  v("profileButton", profileButton);
  v("shopButton", shopButton);
  v("cardsButton", cardsButton);
  v("leaderboardButton", leaderboardButton);
}

void Hud::Start() {
  AchievementsUI::Ensure();
  const struct {
    engine::Button* button;
    const char* screen;
  } bindings[] = {{characterButton.Get(), "character"},
                  {profileButton.Get(), "profile"},
                  {shopButton.Get(), "shop"},
                  {cardsButton.Get(), "cards"},
                  {leaderboardButton.Get(), "board"}};
  int i = 0;
  for (const auto& binding : bindings) {
    if (binding.button != nullptr) {
      // The name is a string literal, so the captured pointer stays valid after Start returns and
      // bindings is gone.
      clicks_[i] = binding.button->onClick.Subscribe([screen = binding.screen] { OpenMetaScreen(screen); });
    }
    // Advances for a missing button too, so each subscription sits at its binding's index. A sixth
    // binding would need a larger clicks_.
    ++i;
  }
  if (engine::Button* shop = shopButton.Get()) shop->gameObject().SetActive(Shop::Instance().useShop);
}

void Hud::Update() {
  // The level has no in-game menu window yet to clear the pause a closed
  // window leaves behind; with nothing on top, play goes on.
  AppInfo& app = AppInfo::Instance();
  // A pause set while no canvas is on top is therefore cleared at the next Update.
  if (app.Pause() && UIManager::TopCanvas() == nullptr) app.SetPause(false);
}

}  // namespace game
