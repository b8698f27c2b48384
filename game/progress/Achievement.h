#pragma once

#include <string>
#include <vector>

#include "game/progress/AchievementLevel.h"
#include "game/progress/CalculatingMethod.h"

namespace game {

// One row of the achievement table. The fields below are the file's; the
// player's progress, step and claim flag live in the KeyValueStore under
// "AchProgress_" / "AchLevel_" / "AchReward_" + id, read fresh every time
// (a handler raised mid-operation may have changed them).
class Achievement {
public:
  static constexpr const char* kXmlName = "Achievement";

  std::string id = "id";
  std::string name = "name";
  std::string description = "description";  // may hold "*progress"
  int maxProgress = 1;
  int rewardedXP = 0;
  int rewardedGold = 0;
  bool repeated = false;
  CalculatingMethod calculatingMethod = CalculatingMethod::MANUAL;
  std::vector<AchievementLevel> achLevels;
  int progressAMod = 1, progressBMod = 0, progressCMod = 0, progressZMod = 0, progressPow = 2;
  int goldAMod = 1, goldBMod = 0, goldCMod = 0, goldZMod = 0, goldPow = 2;
  int xpAMod = 1, xpBMod = 0, xpCMod = 0, xpZMod = 0, xpPow = 2;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("description", description);
    v("maxProgress", maxProgress);
    v("rewardedXP", rewardedXP);
    v("rewardedGold", rewardedGold);
    v("repeated", repeated);
    v("calculatingMethod", calculatingMethod);
    v("achLevels", achLevels);
    v("progressAMod", progressAMod);
    v("progressBMod", progressBMod);
    v("progressCMod", progressCMod);
    v("progressZMod", progressZMod);
    v("progressPow", progressPow);
    v("goldAMod", goldAMod);
    v("goldBMod", goldBMod);
    v("goldCMod", goldCMod);
    v("goldZMod", goldZMod);
    v("goldPow", goldPow);
    v("xpAMod", xpAMod);
    v("xpBMod", xpBMod);
    v("xpCMod", xpCMod);
    v("xpZMod", xpZMod);
    v("xpPow", xpPow);
  }
  // As for a step: a negative target would unlock the achievement at load.
  template <class Reader>
  void Validate(const Reader& reader) const {
    if (maxProgress < 0) reader.Refuse("maxProgress", "'" + std::to_string(maxProgress) + "' is below 0");
  }

  // ---- the player's state (KeyValueStore) ---------------------------------
  int CurrentProgress() const;
  int currentLevel() const;
  bool rewardReceived() const;

  // ---- the current step ---------------------------------------------------
  int nextProgress() const;
  int nextGold() const;
  int nextXP() const;
  int MaxProgress() const { return repeated ? nextProgress() : maxProgress; }
  int RewardedXP() const { return repeated ? nextXP() : rewardedXP; }
  int RewardedGold() const { return repeated ? nextGold() : rewardedGold; }
  bool Unlocked() const { return CurrentProgress() >= MaxProgress(); }

  // Adds to the progress directly: no unlock check, no event, no XP (the
  // attack controller's counters).
  void AddProgress(int count);
  int NextLevel() const { return currentLevel() + 1; }

  // `text` localized, every "*progress" replaced by MaxProgress.
  std::string FormattedDescription(const std::string& text) const;
  std::string Description() const { return FormattedDescription(description); }

  // Whether the player may take this step's gold now: unlocked, not yet
  // taken, and there is gold to take (the achievement screen's button).
  bool CanClaimReward() const;
  // Takes the gold of the current step and moves a repeated achievement to
  // its next step. False (nothing changes) unless CanClaimReward.
  bool ClaimReward();

private:
  friend class AchievementsManager;
  void SetCurrentProgress(int value) const;
  std::string Key(const char* prefix) const { return prefix + id; }
};

}  // namespace game
