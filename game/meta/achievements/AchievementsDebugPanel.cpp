/*
 * Mirrors the achievement table and the player's totals as buttons while the debug flag of the
 * enclosing screen is set. Update polls that flag: switching it on builds the list, and each later
 * frame only compares numbers. The buttons change AchievementsManager and never touch a label; the
 * next Refresh notices the new value and rewrites the text. Rows are matched to achievements by
 * index, so both must stay in the same order.
 */
#include "game/meta/achievements/AchievementsDebugPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/progress/AchievementsManager.h"

namespace game {
namespace {

engine::Text* LabelOf(engine::Button* button) {
  return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void AchievementsDebugPanel::Fields(engine::FieldVisitor& v) {
  v("panel", panel);
  v("list", list);
  v("rowTemplate", rowTemplate);
  v("xpButton", xpButton);
  v("goldButton", goldButton);
}

std::string AchievementsDebugPanel::RowCaption(const std::string& id, int progress, int target) {
  return id + " : " + std::to_string(progress) + "/" + std::to_string(target);
}

std::string AchievementsDebugPanel::XpCaption() {
  // The level is stored from zero and shown from one: level 0 with 300 of 500 XP reads "300/500",
  // then "Player Level: 1" on the next line.
  return std::to_string(AchievementsManager::CurrentXP()) + "/" + std::to_string(AchievementsManager::XPToNextLevel()) +
         "\n Player Level: " + std::to_string(AchievementsManager::CurrentLvl() + 1);
}

std::string AchievementsDebugPanel::GoldCaption() {
  return "Gold: " + std::to_string(AchievementsManager::CurrentGold());
}

void AchievementsDebugPanel::Awake() {
  if (engine::Button* b = xpButton.Get()) {
    xpClick_ = b->onClick.Subscribe([] {
      AchievementsManager::AddXP(kXpStep);
      engine::Log::Info("Added 10000 XP");
    });
  }
  if (engine::Button* b = goldButton.Get()) {
    goldClick_ = b->onClick.Subscribe([] {
      AchievementsManager::AddGold(kGoldStep);
      engine::Log::Info("Added 10000 Gold");
    });
  }
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void AchievementsDebugPanel::Update() {
  // Searched for every frame, so without an AchievementsUI above it the panel counts as unwanted
  // and is hidden.
  const AchievementsUI* screen = GetComponentInParent<AchievementsUI>();
  const bool wanted = screen != nullptr && screen->debug;
  engine::GameObject* shown = panel.Get();
  if (shown == nullptr) return;
  // Build runs only on the change from hidden to shown, which means the list is made anew at each
  // opening.
  if (wanted != shown->activeSelf()) {
    shown->SetActive(wanted);
    if (wanted) Build();
  }
  if (wanted) Refresh(false);
}

void AchievementsDebugPanel::Build() {
  // The old rows, with their label references and click subscriptions, are dropped before their
  // objects are destroyed.
  rows_.clear();
  engine::GameObject* container = list.Get();
  if (container == nullptr) return;
  ClearList(container->transform());
  for (const Achievement& ach : AchievementsManager::achs) {
    engine::GameObject* made = AddListEntry(rowTemplate, container->transform());
    // A missing template would fail for the remaining rows as well, so stop here; rows_ stays
    // empty or a matching front part of the table.
    if (made == nullptr) break;
    // Added even if the object has no button, since skipping one would shift the later rows
    // against the table.
    Row& row = rows_.emplace_back();
    auto* button = made->GetComponent<engine::Button>();
    row.label = LabelOf(button);
    if (button != nullptr) {
      // The id is captured by value, so the click does not depend on the loop's reference.
      row.click = button->onClick.Subscribe([id = ach.id] { AchievementsManager::AddProgress(id, 1); });
    }
  }
  shownXp_ = shownLevel_ = shownGold_ = -1;
  // Fresh labels still hold the template's text, so the first pass writes them all.
  Refresh(true);
}

void AchievementsDebugPanel::Refresh(bool force) {
  // The shorter length bounds the loop, in case the list was cut short or the table changed size
  // after Build.
  const std::size_t count = std::min(rows_.size(), AchievementsManager::achs.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Achievement& ach = AchievementsManager::achs[i];
    Row& row = rows_[i];
    const int progress = ach.CurrentProgress();
    if (!force && progress == row.progress) continue;
    row.progress = progress;
    SetLabel(row.label.Get(), RowCaption(ach.id, progress, ach.MaxProgress()));
  }
  const int xp = AchievementsManager::CurrentXP();
  const int level = AchievementsManager::CurrentLvl();
  // Level is compared as well as XP because the caption shows both.
  if (force || xp != shownXp_ || level != shownLevel_) {
    shownXp_ = xp;
    shownLevel_ = level;
    SetLabel(LabelOf(xpButton.Get()), XpCaption());
  }
  const int gold = AchievementsManager::CurrentGold();
  if (force || gold != shownGold_) {
    shownGold_ = gold;
    SetLabel(LabelOf(goldButton.Get()), GoldCaption());
  }
}

}  // namespace game
