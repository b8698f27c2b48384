/*
 * Makes two progress components known to the component registry and puts five commands on the
 * console. The commands work on the static state of AchievementsManager and answer with text: the
 * account line after a change of experience or gold, an achievement's line after added progress.
 * An unknown id or a data file that "ach load" finds broken becomes a ConsoleError.
 * RegisterProgress keeps no record of having run, so its caller must see to a single call.
 */
#include "game/progress/RegisterProgress.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharParameters.h"
#include "game/progress/DataFileError.h"
#include "game/progress/Dostizhenia.h"

namespace game {
namespace {

std::string AccountLine() {
  return "xp " + std::to_string(AchievementsManager::CurrentXP()) + " level " +
         std::to_string(AchievementsManager::CurrentLvl()) + " gold " +
         std::to_string(AchievementsManager::CurrentGold());
}

// Builds, for example, "ID 3/10 step 2 unlocked, reward 50": the step appears for repeated
// achievements only, and the reward only while it can still be claimed.
std::string AchievementLine(const Achievement& a) {
  std::string line = a.id + " " + std::to_string(a.CurrentProgress()) + "/" + std::to_string(a.MaxProgress());
  if (a.repeated) line += " step " + std::to_string(a.currentLevel());
  if (a.Unlocked()) line += a.CanClaimReward() ? " unlocked, reward " + std::to_string(a.RewardedGold()) : " unlocked";
  return line;
}

void RegisterCommands() {
  engine::Console::Register("ach load", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "ach load");
    // The command's error line is the one report of a broken file, also
    // when a first-use load met it before this command.
    try {
      AchievementsManager::LoadAchievements();
    } catch (const DataFileError& e) {
      throw engine::ConsoleError(e.what());
    }
    // A load can also leave its failure in loadError without throwing, so a text found there fails
    // the command as well.
    if (!AchievementsManager::loadError().empty()) throw engine::ConsoleError(AchievementsManager::loadError());
    return "loaded " + std::to_string(AchievementsManager::achs.size()) + " achievements";
  });
  engine::Console::Register("ach list", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "ach list");
    // Has to precede the loop, which reads achs directly.
    AchievementsManager::EnsureLoaded();
    std::string out;
    for (const Achievement& achievement : AchievementsManager::achs) {
      if (!out.empty()) out += '\n';
      out += AchievementLine(achievement);
    }
    return out.empty() ? std::string("no achievements") : out;
  });
  engine::Console::Register("ach add", "ID N", [](const engine::ConsoleArgs& a) {
    a.Expect(2, "ach add ID N");
    const std::string& id = a.Word(0, "ID");
    const int count = a.Int(1, "N");
    // Stops an unknown id before any progress is added and before the result of the lookup below
    // is dereferenced.
    if (!AchievementsManager::GetAchievementByID(id)) throw engine::ConsoleError("no achievement '" + id + "'");
    AchievementsManager::AddProgress(id, count);
    // Looked up after the change, so the line shows the progress as it now stands.
    return AchievementLine(*AchievementsManager::GetAchievementByID(id));
  });
  engine::Console::Register("xp add", "N", [](const engine::ConsoleArgs& a) {
    a.Expect(1, "xp add N");
    AchievementsManager::AddXP(a.Int(0, "N"));
    return AccountLine();
  });
  engine::Console::Register("gold add", "N", [](const engine::ConsoleArgs& a) {
    a.Expect(1, "gold add N");
    AchievementsManager::AddGold(a.Int(0, "N"));
    return AccountLine();
  });
}

}  // namespace

void RegisterProgress() {
  engine::ComponentRegistry::Register<CharParameters>("CharParameters");
  engine::ComponentRegistry::Register<Dostizhenia>("Dostizhenia");
  RegisterCommands();
}

}  // namespace game
