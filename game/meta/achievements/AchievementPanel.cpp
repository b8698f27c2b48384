/*
 * Fills one achievement row and handles its reward button. Setup copies the achievement's state
 * into the widgets and remembers only its id; a later click finds the achievement again by that
 * id, claims the gold and has the whole profile window rebuilt.
 */
#include "game/meta/achievements/AchievementPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/achievements/ProfileWindow.h"
#include "game/progress/AchievementsManager.h"

namespace game {

void AchievementPanel::Fields(engine::FieldVisitor& v) {
  v("nameField", nameField);
  v("descriptionField", descriptionField);
  v("lockedColor", lockedColor);
  v("unlockedColor", unlockedColor);
  v("rewardButton", rewardButton);
  v("progressImage", progressImage);
}

void AchievementPanel::Awake() {
  if (engine::Button* button = rewardButton.Get()) rewardClick_ = button->onClick.Subscribe([this] { Claim(); });
}

Achievement* AchievementPanel::achievement() const {
  // Looked up afresh on each call, so the row holds no pointer into the achievement table.
  return achievementId_.empty() ? nullptr : AchievementsManager::GetAchievementByID(achievementId_);
}

void AchievementPanel::Setup(const Achievement& ach) {
  SetLabel(nameField.Get(), XLocalization::Get(ach.name));
  SetLabel(descriptionField.Get(), ach.FormattedDescription(ach.description));
  if (auto* row = GetComponent<engine::Image>()) row->color = ach.Unlocked() ? unlockedColor : lockedColor;
  achievementId_ = ach.id;
  if (engine::Button* button = rewardButton.Get()) {
    // Unlocked, not yet taken, and there is gold to take.
    const bool claimable = ach.CanClaimReward();
    button->gameObject().SetActive(claimable);
    if (claimable) {
      if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
        label->SetText("+" + std::to_string(ach.RewardedGold()));
      }
    }
  }
  if (engine::Image* bar = progressImage.Get()) {
    const int target = ach.MaxProgress();
    // The casts matter, since integer division would give 0 for 3 of 10 instead of 0.3. A target
    // of 0 or less shows a full bar and avoids dividing by zero.
    bar->SetFillAmount(target > 0 ? static_cast<float>(ach.CurrentProgress()) / static_cast<float>(target) : 1.0f);
  }
}

// The window's Setup destroys the rows it holds, this one included, so keep that call last and
// touch no members after it. A refused claim returns early and leaves the row as it is.
void AchievementPanel::Claim() {
  Achievement* ach = achievement();
  if (ach == nullptr || !ach->ClaimReward()) return;
  // Hidden here too, so the button also goes away when the row has no ProfileWindow above it.
  if (engine::Button* button = rewardButton.Get()) button->gameObject().SetActive(false);
  // Every row changes with a claim (the gold, a repeated step): rebuild all.
  if (ProfileWindow* window = GetComponentInParent<ProfileWindow>()) window->Setup();
}

}  // namespace game
