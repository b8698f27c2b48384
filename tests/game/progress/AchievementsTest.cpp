/*
 * Checks the gold, XP, level and achievement rules together with how they are saved. Added XP is
 * compared with a threshold table and raises one event per level reached; progress that meets an
 * achievement's target raises an unlock and pays XP, while its gold waits for a claim. The
 * manager's state and tables are static, loaded on first use or by an explicit call, so paths to
 * other data files must be set before the load. The saving tests open a second connection to see
 * what is committed at a given moment.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/progress/DataFileError.h"
#include "game/progress/LevelCurve.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::Achievement;
using game::AchievementsManager;
using game::CalculatingMethod;
using progresstest::ProgressTest;

class AchievementsTest : public ProgressTest {
protected:
  AchievementsTest() {
    levelUps_ = AchievementsManager::OnLevelUp.Subscribe([this](int level) { levels_.push_back(level); });
    unlocks_ = AchievementsManager::OnUnlock.Subscribe([this](const Achievement& a) { unlocked_.push_back(a.id); });
  }
  // A table of our own, the level curve as shipped.
  Achievement& Add(std::string id) {
    // Loads first, so that the load on first use is already behind us when the entry goes in. The
    // returned reference is to the entry inside the manager's table, so fields a test sets on it
    // are the ones the manager reads.
    AchievementsManager::EnsureLoaded();
    AchievementsManager::achs.emplace_back().id = std::move(id);
    return AchievementsManager::achs.back();
  }

  std::vector<int> levels_;
  std::vector<std::string> unlocked_;
  // Declared after the two lists, so they are destroyed before them: their handlers write into
  // those lists.
  engine::Subscription levelUps_;
  engine::Subscription unlocks_;
};

TEST_F(AchievementsTest, TheDefaultCurveGivesTheDesignedThresholds) {
  AchievementsManager::LoadAchievements();
  const auto& t = AchievementsManager::PlayerLevels;
  // Each step is 200 longer than the one before, which makes level n start at 100 * n * n + 500 *
  // n: 1400 for level 2, 989400 for level 97.
  EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3], t[4], t[5]}), (std::vector<int>{0, 600, 1400, 2400, 3600, 5000}));
  EXPECT_EQ(t[97], 989400);
  EXPECT_EQ(t[98], 1009400);
}

TEST_F(AchievementsTest, OneGainRaisesEveryLevelItReachesInOrder) {
  AchievementsManager::AddXP(1400);
  EXPECT_EQ(levels_, (std::vector<int>{1, 2}));
  EXPECT_EQ(Store().GetInt("PlayerLevel"), 2);
  EXPECT_EQ(Store().GetInt("PlayerXP"), 1400);
  EXPECT_EQ(AchievementsManager::XPToNextLevel(), 2400);
  EXPECT_EQ(AchievementsManager::CurrentXPFloor(), 1400);
  AchievementsManager::AddXP(999);
  EXPECT_EQ(levels_.size(), 2u);
}

// Before the first screen loaded the tables, every threshold used to be 0.
TEST_F(AchievementsTest, XPAddedBeforeAnyLoadUsesTheLoadedCurve) {
  ASSERT_FALSE(AchievementsManager::loaded());
  AchievementsManager::AddXP(700);
  EXPECT_EQ(Store().GetInt("PlayerLevel"), 1);
  EXPECT_EQ(Store().GetInt("PlayerXP"), 700);
}

TEST_F(AchievementsTest, AtTheLastLevelXPStopsAtItsThresholdAndNothingIsRaised) {
  Store().SetInt("PlayerLevel", 98);
  Store().SetInt("PlayerXP", 1009400);
  AchievementsManager::AddXP(5000);
  EXPECT_EQ(Store().GetInt("PlayerXP"), 1009400);
  EXPECT_TRUE(levels_.empty());

  // Reaching the last level caps at once.
  Store().SetInt("PlayerLevel", 97);
  Store().SetInt("PlayerXP", 989400);
  // 989400 + 100000 passes the last threshold, and the excess is dropped within the same call.
  AchievementsManager::AddXP(100000);
  EXPECT_EQ(levels_, (std::vector<int>{98}));
  EXPECT_EQ(Store().GetInt("PlayerXP"), 1009400);
}

TEST_F(AchievementsTest, AStoredLevelOutsideTheTableReadsClamped) {
  Store().SetInt("PlayerLevel", 250);
  EXPECT_EQ(AchievementsManager::CurrentLvl(), 98);
  EXPECT_EQ(AchievementsManager::XPToNextLevel(), 1009400);
  Store().SetInt("PlayerLevel", -3);
  EXPECT_EQ(AchievementsManager::CurrentLvl(), 0);
  EXPECT_EQ(AchievementsManager::CurrentXPFloor(), 0);
}

// A level stored past the table (an old or edited save) takes no XP at
// all, while the last level of the table still fills up to its threshold.
TEST_F(AchievementsTest, AStoredLevelOfNinetyNineOrMoreTakesNoXP) {
  struct Case {
    int storedLevel;
    int xpAfter;
  };
  for (const Case c : {Case{99, 0}, Case{250, 0}, Case{98, 5}}) {
    Store().SetInt("PlayerLevel", c.storedLevel);
    Store().SetInt("PlayerXP", 0);
    AchievementsManager::AddXP(5);
    EXPECT_EQ(Store().GetInt("PlayerXP"), c.xpAfter) << "level " << c.storedLevel;
    // The clamp is for reading only: a stored 250 stays 250.
    EXPECT_EQ(Store().GetInt("PlayerLevel"), c.storedLevel);
  }
  EXPECT_TRUE(levels_.empty());
}

TEST_F(AchievementsTest, AHandlerAddingXPLevelsUpByTheSameRule) {
  engine::Subscription nested =
      AchievementsManager::OnLevelUp.Subscribe([](int level) { AchievementsManager::AddXP(level == 1 ? 1000 : 0); });
  // 600 raises level 1, whose handler adds 1000 more; 1600 passes 1400, so level 2 follows from
  // inside the first call. The 0 added at level 2 ends the chain.
  AchievementsManager::AddXP(600);
  EXPECT_EQ(levels_, (std::vector<int>{1, 2}));
  EXPECT_EQ(Store().GetInt("PlayerLevel"), 2);
  EXPECT_EQ(Store().GetInt("PlayerXP"), 1600);
}

TEST_F(AchievementsTest, GoldCanGoNegativeThroughAddButRemoveNeedsEnough) {
  AchievementsManager::AddGold(49);
  AchievementsManager::RemoveGold(50);
  EXPECT_EQ(AchievementsManager::CurrentGold(), 49);
  AchievementsManager::RemoveGold(49);
  AchievementsManager::AddGold(-10);
  EXPECT_EQ(AchievementsManager::CurrentGold(), -10);
}

TEST_F(AchievementsTest, ProgressUnlocksOnceAndPaysItsXPThenStopsUntilClaimed) {
  Achievement& a = Add("kills");
  a.maxProgress = 3;
  a.rewardedXP = 600;
  a.rewardedGold = 40;
  AchievementsManager::AddProgress("kills", 2);
  EXPECT_TRUE(unlocked_.empty());
  AchievementsManager::AddProgress("kills", 2);
  EXPECT_EQ(unlocked_, (std::vector<std::string>{"kills"}));
  EXPECT_EQ(AchievementsManager::CurrentXP(), 600);
  // Ignored: the achievement is unlocked but unclaimed, so progress stays at 2 + 2 = 4. It may run
  // past its target of 3, as the unlocking step is added whole.
  AchievementsManager::AddProgress("kills", 5);
  EXPECT_EQ(a.CurrentProgress(), 4);
  EXPECT_EQ(unlocked_.size(), 1u);

  EXPECT_TRUE(a.ClaimReward());
  EXPECT_EQ(AchievementsManager::CurrentGold(), 40);
  EXPECT_TRUE(a.rewardReceived());
  EXPECT_FALSE(a.ClaimReward());
  EXPECT_EQ(AchievementsManager::CurrentGold(), 40);
}

// A second connection sees only what was committed: what it reads from
// inside the handlers is what a run killed at that moment would keep.
class AchievementsSavingTest : public AchievementsTest {
protected:
  AchievementsSavingTest() {
    char pattern[] = "/tmp/herocity-progress-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    // The shared store moves to a file first, since the second connection is opened on that file's
    // path.
    engine::KeyValueStore::Open(dir_);
    committed_ = engine::KeyValueStore::OpenFile(Store().file());
  }
  ~AchievementsSavingTest() override {
    // Both connections let go of the file before its directory is removed; the shared store goes
    // back to memory for the tests that follow.
    committed_.reset();
    engine::KeyValueStore::OpenInMemory();
    std::filesystem::remove_all(dir_);
  }
  std::pair<int, int> CommittedXPAndLevel() const {
    // -1 marks a key that was never committed, which a plain 0 would hide.
    return {committed_->GetInt("PlayerXP", -1), committed_->GetInt("PlayerLevel", -1)};
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::KeyValueStore> committed_;
};

TEST_F(AchievementsSavingTest, XPAndTheLevelItReachesAreCommittedTogether) {
  // Outside AddXP these writes are committed at once, so the second connection starts from the
  // pair 500 and 0.
  Store().SetInt("PlayerXP", 500);
  Store().SetInt("PlayerLevel", 0);
  std::vector<std::pair<int, int>> duringLevelUp;
  const engine::Subscription watch =
      AchievementsManager::OnLevelUp.Subscribe([&](int) { duringLevelUp.push_back(CommittedXPAndLevel()); });
  AchievementsManager::AddXP(1000);  // 1500: levels 1 and 2
  // Killed in the middle, the save still holds the old pair, never the new
  // XP with the old level.
  EXPECT_EQ(duringLevelUp, (std::vector<std::pair<int, int>>{{500, 0}, {500, 0}}));
  EXPECT_EQ(CommittedXPAndLevel(), (std::pair<int, int>{1500, 2}));
}

TEST_F(AchievementsSavingTest, TheUnlockingStepAndTheXPItPaysAreCommittedTogether) {
  Achievement& a = Add("kills");
  a.maxProgress = 3;
  a.rewardedXP = 700;
  // Starts at a value the handler cannot get from a missing key, which it reads as 0, so a handler
  // that never ran would show.
  int committedProgress = -1;
  std::pair<int, int> committedPair;
  const engine::Subscription watch = AchievementsManager::OnLevelUp.Subscribe([&](int) {
    committedProgress = committed_->GetInt("AchProgress_kills", 0);
    committedPair = CommittedXPAndLevel();
  });
  AchievementsManager::AddProgress("kills", 3);
  EXPECT_EQ(committedProgress, 0);
  // Neither key had been saved before, and the XP of 700 and level 1 are still pending while the
  // handler runs.
  EXPECT_EQ(committedPair, (std::pair<int, int>{-1, -1}));
  EXPECT_EQ(committed_->GetInt("AchProgress_kills"), 3);
  EXPECT_EQ(CommittedXPAndLevel(), (std::pair<int, int>{700, 1}));
}

// A handler that fails part-way (as a crash would) leaves the old pair.
TEST_F(AchievementsSavingTest, AnInterruptedLevelUpLeavesTheOldPair) {
  Store().SetInt("PlayerXP", 500);
  const engine::Subscription fail =
      AchievementsManager::OnLevelUp.Subscribe([](int) { throw std::runtime_error("interrupted"); });
  // The exception passes out through AddXP and its pending writes are undone, so the store in use
  // reads 500 again as well. The level was never saved here, hence the -1.
  EXPECT_THROW(AchievementsManager::AddXP(1000), std::runtime_error);
  EXPECT_EQ(CommittedXPAndLevel(), (std::pair<int, int>{500, -1}));
  EXPECT_EQ(AchievementsManager::CurrentXP(), 500);
}

TEST_F(AchievementsTest, AnUnknownIdIsLoggedAndChangesNothing) {
  AchievementsManager::AddProgress("nope", 1);
  EXPECT_TRUE(log_.Contains("Achievement with given id not found."));
  EXPECT_EQ(AchievementsManager::GetAchievementByID("nope"), nullptr);
  EXPECT_FALSE(Store().HasKey("AchProgress_nope"));
}

TEST_F(AchievementsTest, ARepeatedFunctionAchievementClimbsItsCurveThroughClaims) {
  Achievement& a = Add("f");
  a.repeated = true;
  a.calculatingMethod = CalculatingMethod::FUNCTION;
  std::vector<int> targets;
  for (int step = 0; step < 4; ++step) {
    targets.push_back(a.nextProgress());
    // Claiming does not reset progress, so only the difference to the next target is added: 1, 3,
    // 5, then 7.
    AchievementsManager::AddProgress("f", a.nextProgress() - a.CurrentProgress());
    ASSERT_TRUE(a.Unlocked());
    EXPECT_EQ(a.RewardedGold(), (step + 1) * (step + 1));
    ASSERT_TRUE(a.ClaimReward());
    // A repeated achievement moves on to its next step on a claim, so it is open again instead of
    // marked as received.
    EXPECT_FALSE(a.rewardReceived());
    EXPECT_EQ(a.currentLevel(), step + 1);
  }
  EXPECT_EQ(targets, (std::vector<int>{1, 4, 9, 16}));
  EXPECT_EQ(unlocked_.size(), 4u);
  EXPECT_EQ(AchievementsManager::CurrentGold(), 1 + 4 + 9 + 16);
  EXPECT_EQ(AchievementsManager::CurrentXP(), 1 + 4 + 9 + 16);
}

TEST_F(AchievementsTest, ARepeatedManualAchievementWalksItsStepsAndStopsAfterTheLast) {
  Achievement& a = Add("m");
  a.repeated = true;
  // Target, gold and XP, in that order: the first step pays 10 gold and 100 XP at a progress of 2.
  a.achLevels = {{2, 10, 100}, {5, 20, 200}};
  AchievementsManager::AddProgress("m", 6);  // past both targets at once
  EXPECT_EQ(AchievementsManager::CurrentXP(), 100);
  ASSERT_TRUE(a.ClaimReward());
  // Progress is cumulative: the next step is reached already; it pays gold
  // on claiming but no XP and raises no unlock.
  EXPECT_TRUE(a.Unlocked());
  EXPECT_EQ(a.RewardedGold(), 20);
  ASSERT_TRUE(a.ClaimReward());
  EXPECT_EQ(AchievementsManager::CurrentGold(), 30);
  EXPECT_EQ(AchievementsManager::CurrentXP(), 100);
  EXPECT_EQ(unlocked_.size(), 1u);
  // All steps claimed: target 0, nothing more to pay or claim.
  EXPECT_EQ(a.currentLevel(), 2);
  EXPECT_EQ(a.MaxProgress(), 0);
  EXPECT_TRUE(a.Unlocked());
  // With a target of 0 the achievement still counts as unlocked, so the claim is refused because
  // the steps have run out, not for lack of progress.
  EXPECT_FALSE(a.ClaimReward());
  EXPECT_EQ(AchievementsManager::CurrentGold(), 30);
}

TEST_F(AchievementsTest, ANonRepeatedFunctionAchievementKeepsItsClaim) {
  Achievement& a = Add("once");
  a.calculatingMethod = CalculatingMethod::FUNCTION;
  a.rewardedGold = 5;
  a.AddProgress(1);  // direct: no unlock event, no XP
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_EQ(AchievementsManager::CurrentXP(), 0);
  ASSERT_TRUE(a.ClaimReward());
  EXPECT_TRUE(a.rewardReceived());
  EXPECT_EQ(a.currentLevel(), 0);
}

TEST_F(AchievementsTest, DescriptionsShowTheTargetWhereverThePlaceholderStands) {
  game::XLocalization::filePath = "tests/progress/loc";
  game::XLocalization::Load();
  Achievement& a = Add("d");
  a.maxProgress = 20;
  a.description = "ach_desc";
  EXPECT_EQ(a.Description(), "Reach 20, then 20 again");
  // The text is first looked up as a localisation key; one that is not found is used as it stands,
  // and *progress in it becomes the target.
  EXPECT_EQ(a.FormattedDescription("hello"), "Hello");
  EXPECT_EQ(a.FormattedDescription("no *progress key"), "no 20 key");
}

TEST_F(AchievementsTest, TheShippedTableHoldsTheIdsTheGameAdvances) {
  AchievementsManager::LoadAchievements();
  for (const char* id : {"1", "quests", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) {
    EXPECT_NE(AchievementsManager::GetAchievementByID(id), nullptr) << id;
  }
  bool manual = false;
  bool function = false;
  for (const Achievement& a : AchievementsManager::achs) {
    manual |= a.repeated && a.calculatingMethod == CalculatingMethod::MANUAL;
    function |= a.repeated && a.calculatingMethod == CalculatingMethod::FUNCTION;
    EXPECT_GT(a.RewardedGold(), 0) << a.id;  // every first step can be claimed
  }
  EXPECT_TRUE(manual);
  EXPECT_TRUE(function);
}

TEST_F(AchievementsTest, ABrokenTableFailsItsLoadButTheLevelsStillWork) {
  AchievementsManager::achXmlPath = "tests/progress/malformed";
  EXPECT_THROW(AchievementsManager::LoadAchievements(), game::DataFileError);
  EXPECT_TRUE(AchievementsManager::achs.empty());
  AchievementsManager::AddXP(1400);
  EXPECT_EQ(AchievementsManager::CurrentLvl(), 2);
}

TEST_F(AchievementsTest, ANegativeTargetIsRefusedAtLoadSoNothingIsClaimable) {
  for (const char* table : {"tests/progress/negativeprogress", "tests/progress/negativemaxprogress"}) {
    // Puts the manager back to unloaded, so each table gets a load of its own.
    AchievementsManager::Unload();
    AchievementsManager::achXmlPath = table;
    try {
      AchievementsManager::LoadAchievements();
      ADD_FAILURE() << table << " loaded";
    } catch (const game::DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(table) + ".xml"), std::string::npos) << e.what();
      // Without its first letter the text matches a field name ending in progress or Progress, so
      // one check serves both tables.
      EXPECT_NE(std::string(e.what()).find("rogress: '-"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(AchievementsManager::achs.empty()) << table;
    EXPECT_EQ(AchievementsManager::GetAchievementByID("steps"), nullptr);
  }
}

TEST_F(AchievementsTest, TheFirstUseLoadLogsABrokenFileOnceAndGoesOn) {
  AchievementsManager::levelsXmlPath = "tests/progress/malformed";
  // The load on first use logs the failure and goes on, unlike an explicit first load, which
  // throws. The later calls find the load done, so there is a single error.
  AchievementsManager::AddXP(600);
  AchievementsManager::AddXP(0);
  EXPECT_NO_THROW(AchievementsManager::LoadAchievements());  // the screen's load finds it done
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(AchievementsManager::loadError().find("tests/progress/malformed"), std::string::npos);
  EXPECT_EQ(AchievementsManager::CurrentLvl(), 1);  // the default curve
  EXPECT_FALSE(AchievementsManager::achs.empty());
}

TEST(LevelCurveTest, LargeCurvesSaturateInsteadOfOverflowing) {
  // The arguments are a factor, a linear factor, a constant, a level, an offset added to the level
  // and a power: the next line works out as 100 * (2 + 1)^2 + 500 * 2 + 7.
  EXPECT_EQ(game::LevelCurve(1, 0, 0, 3, 0, 2), 9);
  EXPECT_EQ(game::LevelCurve(100, 500, 7, 2, 1, 2), 900 + 1000 + 7);
  // 1000000 * 98^3 is about 9.4 * 10^11, far beyond an int, and is held at the int maximum; in the
  // line after it the linear part, 2000000000 * 98, is too large on its own.
  EXPECT_EQ(game::LevelCurve(1000000, 0, 0, 98, 0, 3), 2147483647);
  EXPECT_EQ(game::LevelCurve(1, 2000000000, 0, 98, 0, 1), 2147483647);
}

}  // namespace
