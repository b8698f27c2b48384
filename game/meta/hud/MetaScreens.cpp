/*
 * Maps an exact, case-sensitive name to the call that opens its screen and reports whether the
 * screen is there. A new name must also go into kMetaScreenNames.
 */
#include "game/meta/hud/MetaScreens.h"

#include "game/meta/achievements/AchievementsUI.h"
#include "game/meta/cards/CollectionUI.h"
#include "game/meta/multiplayer/MultiplayerPanel.h"
#include "game/meta/profile/CharacterWindow.h"
#include "game/meta/shop/ShopUI.h"

namespace game {

bool OpenMetaScreen(std::string_view name) {
  if (name == "character") return CharacterWindow::Show() != nullptr;
  if (name == "shop") return ShopUI::Show() != nullptr;
  if (name == "profile") {
    AchievementsUI* screen = AchievementsUI::Ensure();
    if (screen == nullptr) return false;
    screen->ShowProfileWindow();
    return true;
  }
  if (name == "cards") {
    // ShowStatic returns nothing, so the instance is checked afterwards; asking before the call
    // would report false on the first opening. The board below works the same way.
    CollectionUI::ShowStatic();
    return CollectionUI::Instance() != nullptr;
  }
  if (name == "board") {
    MultiplayerPanel::ShowLeaderboard();
    return MultiplayerPanel::Instance() != nullptr;
  }
  return false;
}

}  // namespace game
