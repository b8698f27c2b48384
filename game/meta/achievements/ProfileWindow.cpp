/*
 * Shows the player's profile: name, level, gold, XP bar and one row per achievement. Awake
 * connects the widgets once, and Setup redraws everything from AchievementsManager, AppInfo and
 * Shop. Setup runs at each opening and again after a reward is claimed, so it has to be
 * repeatable. The buttons only pass the request on to AchievementsUI, which does the opening and
 * closing.
 */
#include "game/meta/achievements/ProfileWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/achievements/AchievementPanel.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/meta/profile/Readouts.h"
#include "game/meta/shop/Shop.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"

namespace game {

void ProfileWindow::Fields(engine::FieldVisitor& v) {
  v("playerLvlField", playerLvlField);
  v("playerGoldField", playerGoldField);
  v("playerXPBar", playerXPBar);
  v("playerNameField", playerNameField);
  v("achievementsContainer", achievementsContainer);
  v("achievementTemplate", achievementTemplate);
  v("shopButton", shopButton);
  v("closeButton", closeButton);
  v("leaderboardButton", leaderboardButton);
}

void ProfileWindow::Awake() {
  if (engine::InputField* field = playerNameField.Get()) {
    nameEdit_ = field->onEndEdit.Subscribe([this](const std::string& text) { OnEndEditPlayerName(text); });
  }
  // Fetches the screen at click time, so the handlers hold no pointer to it and do nothing if
  // there is none.
  const auto screen = [] { return AchievementsUI::Instance(); };
  if (engine::Button* b = closeButton.Get()) {
    closeClick_ = b->onClick.Subscribe([screen] {
      if (AchievementsUI* ui = screen()) ui->CloseProfileWindow();
    });
  }
  // This reference is to the object rather than its Button because Setup also shows and hides it
  // as a whole.
  if (engine::GameObject* shop = shopButton.Get()) {
    if (auto* b = shop->GetComponent<engine::Button>()) {
      shopClick_ = b->onClick.Subscribe([screen] {
        if (AchievementsUI* ui = screen()) ui->ShopButton_OnClick();
      });
    }
  }
  if (engine::Button* b = leaderboardButton.Get()) {
    leaderboardClick_ = b->onClick.Subscribe([screen] {
      if (AchievementsUI* ui = screen()) ui->LeaderboardButton_OnClick();
    });
  }
}

void ProfileWindow::Setup() {
  // Removes just the rows this window made, unlike ClearList, so anything else placed in the
  // container survives a rebuild.
  for (const engine::Ref<AchievementPanel>& panel : achievementPanels_) {
    // A row may already be gone, so each reference is checked before use.
    if (AchievementPanel* row = panel.Get()) {
      row->gameObject().SetActive(false);
      engine::Destroy(&row->gameObject());
    }
  }
  // Emptied before the loop below adds the new rows; otherwise the list would keep references to
  // destroyed ones.
  achievementPanels_.clear();
  engine::GameObject* container = achievementsContainer.Get();
  for (const Achievement& ach : AchievementsManager::achs) {
    // Without a container no rows are made, but the fields further down are still filled.
    engine::GameObject* row = container ? AddListEntry(achievementTemplate, container->transform()) : nullptr;
    if (auto* panel = row ? row->GetComponent<AchievementPanel>() : nullptr) {
      panel->Setup(ach);
      achievementPanels_.emplace_back(panel);
    }
  }
  // With an empty table the fields keep what they showed.
  if (!AchievementsManager::achs.empty()) {
    // Stored from zero, shown from one, as in the level-up notice.
    SetLabel(playerLvlField.Get(), std::to_string(AchievementsManager::CurrentLvl() + 1));
    SetLabel(playerGoldField.Get(), std::to_string(AchievementsManager::CurrentGold()));
  }
  // From here on the widgets are refreshed even when the achievement table is empty, since the
  // name and the shop switch don't come from it.
  if (engine::Image* bar = playerXPBar.Get()) bar->SetFillAmount(ExperienceBarFill());
  if (engine::InputField* field = playerNameField.Get()) field->SetText(AppInfo::Instance().PlayerName());
  // The shop button follows the useShop setting as it stands at each Setup, so a change shows only
  // after the next one.
  if (engine::GameObject* shop = shopButton.Get()) shop->SetActive(Shop::Instance().useShop);
}

// The text is handed over as typed, with no trimming or length check here; the next Setup reads
// the name back from AppInfo.
void ProfileWindow::OnEndEditPlayerName(const std::string& text) { AppInfo::Instance().SetPlayerName(text); }

}  // namespace game
