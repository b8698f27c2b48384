#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/progress/Achievement.h"
#include "game/progress/PlayerLevelsInfo.h"

namespace game {

// The player's account: XP, gold and level in the KeyValueStore ("PlayerXP",
// "PlayerGold", "PlayerLevel"), the level table, and the achievements.
// Every other system changes XP and gold only through here. Static state
// only: one account per program.
//
// The tables load on first use (once per run), so XP added before any
// screen asked for them never climbs a table of zero thresholds.
class AchievementsManager {
public:
  static constexpr int kLevelCount = 99;
  static constexpr int kLastLevel = kLevelCount - 1;

  static inline std::vector<Achievement> achs;
  static inline std::string achXmlPath = "xml/ach";
  static inline std::string levelsXmlPath = "xml/levels";
  // Entry i: the total XP at which level index i is reached.
  static inline std::array<int, kLevelCount> PlayerLevels{};
  static inline PlayerLevelsInfo levelsInfo;
  static inline engine::Event<const Achievement&> OnUnlock;
  static inline engine::Event<int> OnLevelUp;

  // Loads both files and computes the level table, once per run: later
  // calls (the achievement screen's, after a first use) find them loaded.
  // A file that fails throws DataFileError after the rest is loaded: the
  // table it would have filled stays as it was, and the level table is
  // computed from the curve in hand, so it is never left all zero.
  static void LoadAchievements();
  // The first-use load: a failure is logged once and the game goes on.
  static void EnsureLoaded();
  static bool loaded() { return loadAttempted_; }
  // Why the load failed; empty when it did not (or has not run).
  static const std::string& loadError() { return loadError_; }
  // Back to the program-start state: no tables, not loaded (tests).
  static void Unload();

  static int CurrentXP();
  static void SetCurrentXP(int value);
  static int CurrentGold();
  static void SetCurrentGold(int value);
  // Read clamped to 0..98: an edited or damaged save never indexes past
  // the level table.
  static int CurrentLvl();
  static void SetCurrentLvl(int value);
  static int XPToNextLevel();
  static int CurrentXPFloor();

  static void AddXP(int count);
  // A negative count takes gold away without any bound.
  static void AddGold(int count);
  // Takes gold only if there is enough; otherwise nothing changes.
  static void RemoveGold(int count);
  // Advances an achievement; on the step that reaches its target raises
  // OnUnlock and pays its XP. Logs "Achievement with given id not found."
  // for an unknown id.
  static void AddProgress(const std::string& id, int count);
  static Achievement* GetAchievementByID(const std::string& id);

  // Table authoring.
  static void AddAchievement();
  static void DeleteAchievement(const Achievement& achievement);
  static void Save();

private:
  static void ComputeLevels();
  static inline bool loadAttempted_ = false;
  static inline std::string loadError_;
};

}  // namespace game
