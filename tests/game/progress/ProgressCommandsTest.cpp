/*
 * Runs the progress commands through the console and compares the line each one returns, reading
 * the stored values back with the kv commands. A failed command answers with a line that starts
 * with "error: " instead of throwing, so tests can go on and issue further commands. The fixture
 * registers both command sets after the base fixture has emptied the store and unloaded the
 * tables.
 */
#include "engine/core/Console.h"
#include "engine/platform/StoreCommands.h"
#include "game/progress/RegisterProgress.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using engine::Console;
using progresstest::ProgressTest;

class ProgressCommandsTest : public ProgressTest {
protected:
  ProgressCommandsTest() {
    engine::RegisterStoreCommands();
    game::RegisterProgress();
  }
};

TEST_F(ProgressCommandsTest, LoadingThenAddingXPStoresTheLevelsReached) {
  EXPECT_EQ(Console::Execute("ach load").rfind("loaded ", 0), 0u);
  // Total XP decides the level: 1400 is level 2. The gold command at the end raises only the gold
  // in the same status line.
  EXPECT_EQ(Console::Execute("xp add 1400"), "xp 1400 level 2 gold 0");
  EXPECT_EQ(Console::Execute("kv get PlayerLevel"), "2");
  EXPECT_EQ(Console::Execute("kv get PlayerXP"), "1400");
  EXPECT_EQ(Console::Execute("gold add 25"), "xp 1400 level 2 gold 25");
}

TEST_F(ProgressCommandsTest, AchievementsAdvanceAndListThroughTheConsole) {
  // There is no "ach load" before this, so the command has to load the unloaded tables on first
  // use. Unlocking this achievement also raises the stored XP to 500.
  EXPECT_EQ(Console::Execute("ach add 8 1"), "8 1/1 unlocked, reward 200");
  EXPECT_EQ(Console::Execute("kv get PlayerXP"), "500");
  EXPECT_EQ(Console::Execute("ach add nope 1"), "error: ach add: no achievement 'nope'");
  const std::string list = Console::Execute("ach list");
  EXPECT_NE(list.find("quests 0/5 step 0"), std::string::npos) << list;
  EXPECT_NE(list.find("8 1/1 unlocked"), std::string::npos) << list;
}

TEST_F(ProgressCommandsTest, ABrokenTableIsOneErrorLineNamingTheFileAndTheGameGoesOn) {
  game::AchievementsManager::achXmlPath = "tests/progress/malformed";
  const std::string result = Console::Execute("ach load");
  EXPECT_EQ(result.rfind("error: ach load: Cannot load tests/progress/malformed from ", 0), 0u) << result;
  EXPECT_NE(result.find("malformed.xml line 5: malformed XML"), std::string::npos) << result;
  EXPECT_EQ(result.find('\n'), std::string::npos);
  EXPECT_TRUE(log_.Lines().empty());
  // Levels are still computed although the achievement table is broken, and the failure that "ach
  // load" already returned is not logged a second time.
  EXPECT_EQ(Console::Execute("xp add 1400"), "xp 1400 level 2 gold 0");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ProgressCommandsTest, LoadingAfterAFailedFirstUseStillReportsTheBrokenFile) {
  game::AchievementsManager::achXmlPath = "tests/progress/badnumber";
  // Here the first use of the tables hits the broken file and logs one error. The explicit load
  // afterwards must try again and return the problem instead of treating the tables as loaded.
  Console::Execute("xp add 1");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  const std::string result = Console::Execute("ach load");
  EXPECT_NE(result.find("maxProgress: '12abc' is not an integer"), std::string::npos) << result;
}

TEST_F(ProgressCommandsTest, BadNumbersAreRefused) {
  for (const char* line : {"xp add", "xp add lots", "gold add 1 2", "ach add 8"}) {
    EXPECT_EQ(Console::Execute(line).rfind("error: ", 0), 0u) << line;
  }
  // A refused line changes nothing, so even the XP key is not created.
  EXPECT_FALSE(Store().HasKey("PlayerXP"));
}

}  // namespace
