/*
 * Works out the current step of an achievement from its stored level and pays out its reward. The
 * three next getters read the level, then either compute the value with LevelCurve or look it up
 * in achLevels. ClaimReward pays the gold and may raise the level, after which the same getters
 * describe the following step.
 */
#include "game/progress/Achievement.h"

#include "engine/core/Math.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/LevelCurve.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

int Achievement::CurrentProgress() const { return Store().GetInt(Key("AchProgress_"), 0); }
void Achievement::SetCurrentProgress(int value) const { Store().SetInt(Key("AchProgress_"), value); }
int Achievement::currentLevel() const { return Store().GetInt(Key("AchLevel_"), 0); }
bool Achievement::rewardReceived() const { return Store().GetInt(Key("AchReward_"), 0) != 0; }

int Achievement::nextProgress() const {
  const int level = currentLevel();
  if (calculatingMethod == CalculatingMethod::FUNCTION) {
    // The curve takes the step being worked towards, so level 0 asks for 1. The table below starts
    // at 0, so level 0 reads its first entry.
    return LevelCurve(progressAMod, progressBMod, progressCMod, level + 1, progressZMod, progressPow);
  }
  return level >= 0 && level < static_cast<int>(achLevels.size()) ? achLevels[static_cast<std::size_t>(level)].progress
                                                                  : 0;
}

int Achievement::nextGold() const {
  const int level = currentLevel();
  if (calculatingMethod == CalculatingMethod::FUNCTION) {
    return LevelCurve(goldAMod, goldBMod, goldCMod, level + 1, goldZMod, goldPow);
  }
  // Past the table the gold is 0: with three entries, level 3 has a target of 0 and counts as
  // unlocked, but CanClaimReward refuses a repeated achievement there for want of gold.
  return level >= 0 && level < static_cast<int>(achLevels.size()) ? achLevels[static_cast<std::size_t>(level)].gold : 0;
}

int Achievement::nextXP() const {
  const int level = currentLevel();
  if (calculatingMethod == CalculatingMethod::FUNCTION) {
    return LevelCurve(xpAMod, xpBMod, xpCMod, level + 1, xpZMod, xpPow);
  }
  return level >= 0 && level < static_cast<int>(achLevels.size()) ? achLevels[static_cast<std::size_t>(level)].xp : 0;
}

void Achievement::AddProgress(int count) { SetCurrentProgress(engine::SaturatingAdd(CurrentProgress(), count)); }

std::string Achievement::FormattedDescription(const std::string& text) const {
  std::string result = XLocalization::Get(text);
  static constexpr std::string_view kPlaceholder = "*progress";
  const std::string progress = std::to_string(MaxProgress());
  // The search resumes after the inserted number, so several placeholders are each replaced once.
  for (std::size_t at = result.find(kPlaceholder); at != std::string::npos;
       at = result.find(kPlaceholder, at + progress.size())) {
    result.replace(at, kPlaceholder.size(), progress);
  }
  return result;
}

bool Achievement::CanClaimReward() const { return Unlocked() && !rewardReceived() && RewardedGold() > 0; }

bool Achievement::ClaimReward() {
  if (!CanClaimReward()) return false;
  // Read before the level moves, since a repeated achievement would then give the next step's
  // gold.
  const int gold = RewardedGold();
  // The claim flag, the gold and the new level are saved together, so a run killed midway cannot
  // keep one without the others.
  engine::KeyValueStore::WriteBatch batch(Store());
  Store().SetInt(Key("AchReward_"), 1);
  AchievementsManager::AddGold(gold);
  // A FUNCTION achievement that does not repeat stays at its level with the flag set, so it pays
  // once.
  const bool advances =
      (repeated && calculatingMethod == CalculatingMethod::FUNCTION) ||
      (calculatingMethod == CalculatingMethod::MANUAL && currentLevel() < static_cast<int>(achLevels.size()));
  if (advances) {
    // The flag is cleared for the next step but progress is kept, as targets are cumulative: with
    // steps at 10 and 25, a player at 12 needs 13 more.
    Store().SetInt(Key("AchReward_"), 0);
    Store().SetInt(Key("AchLevel_"), currentLevel() + 1);
  }
  return true;
}

}  // namespace game
