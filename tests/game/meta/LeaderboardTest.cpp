/*
 * Checks the table of a hundred rivals: how it is generated, stored, loaded and grown, and how
 * nine display rows are cut from it. currentUsers runs from the lowest score to the highest, so
 * index 99 is first place. Users::Instance() takes the stored table or generates one around the
 * player's current experience. A test that needs a certain experience therefore sets it before the
 * first Instance call. ChangeTop later raises the scores when the experience has changed.
 */
#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/meta/multiplayer/LeaderboardRows.h"
#include "game/meta/multiplayer/Users.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"
#include "game/progress/DataFileError.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::AchievementsManager;
using game::Multiplayer::Users;

class Leaderboard : public progresstest::ProgressTest {
protected:
  // Reset drops a table left by an earlier test, and the fixed seed makes the draws repeatable.
  // The achievement data supplies the experience and level thresholds the table is built from.
  Leaderboard() {
    Users::Reset();
    engine::Random::Seed(5);
    AchievementsManager::EnsureLoaded();
  }
  ~Leaderboard() override { Users::Reset(); }
  static int Score(const Users& users, int i) { return users.currentUsers[static_cast<std::size_t>(i)].score; }
};

// The values fit x³ + 2x² - 10: at 3, for example, 27 + 18 - 10 = 35.
TEST_F(Leaderboard, TheCurveIsTheCubicTheTableIsLaidOn) {
  EXPECT_DOUBLE_EQ(Users::DistributionFunc(0), -10.0);
  EXPECT_DOUBLE_EQ(Users::DistributionFunc(1), -7.0);
  EXPECT_DOUBLE_EQ(Users::DistributionFunc(2), 6.0);
  EXPECT_DOUBLE_EQ(Users::DistributionFunc(3), 35.0);
  EXPECT_DOUBLE_EQ(Users::DistributionFunc(4), 86.0);
}

TEST_F(Leaderboard, AtZeroExperienceThePlayerSitsAtTheDrawnPositionAboveZeros) {
  Users& users = Users::Instance();
  const int p = users.PositionRealUser();
  ASSERT_GE(p, 25);
  ASSERT_LE(p, 75);
  ASSERT_EQ(users.currentUsers.size(), 100u);
  for (int i = 0; i <= p; ++i) EXPECT_EQ(Score(users, i), 0) << i;
  // Above the player the curve starts again at 1: 0 (clamped), 6, 35, 86.
  EXPECT_EQ(Score(users, p + 1), 6);
  EXPECT_EQ(Score(users, p + 2), 35);
  EXPECT_EQ(Score(users, p + 3), 86);
  // The player's zero ties with entries 0 to p, and the position given is the last of them.
  EXPECT_EQ(users.GetCurrentPositionRealPlayer(), p);
  // Stored at once, with the experience it was made for.
  EXPECT_EQ(Store().GetInt("Multiplayer_USER_DAY", -1), 0);
  EXPECT_EQ(nlohmann::json::parse(Store().GetString("Multiplayer_Top_DAY")).size(), 100u);
  EXPECT_FALSE(Store().GetString("Multiplayer_Top_TimeDAY").empty());
}

TEST_F(Leaderboard, AtAThousandTheEntryAtThePlayersPlaceHoldsElevenHundred) {
  // Set before Instance(), because generation lays the table around the experience it finds.
  AchievementsManager::SetCurrentXP(1000);
  Users& users = Users::Instance();
  const int p = users.PositionRealUser();
  EXPECT_EQ(Score(users, p), 1100);
  // Ascending order is what turns an index into a rank, so it is checked across the whole table.
  for (int i = 1; i < 100; ++i) EXPECT_LE(Score(users, i - 1), Score(users, i)) << i;
  // The player ranks below the entry that took the player's place.
  EXPECT_EQ(users.GetCurrentPositionRealPlayer(), p - 1);
}

TEST_F(Leaderboard, TheStoredFormKeepsTheKeysInOrderAndLoadsBack) {
  Users& users = Users::Instance();
  const std::string text = Store().GetString("Multiplayer_Top_DAY");
  // Position 0 is the opening bracket, so 1 means that the first object starts with its name and
  // that no spaces are written.
  EXPECT_EQ(text.find("{\"name\":"), 1u);
  EXPECT_LT(text.find("\"score\""), text.find("\"level\""));
  // A copy, since the names must be compared with a table read anew from the store after Reset.
  const auto before = users.currentUsers;
  Users::Reset();
  Users& again = Users::Instance();
  ASSERT_EQ(again.currentUsers.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(again.currentUsers[i].name, before[i].name);
}

TEST_F(Leaderboard, GrowthFollowsThePlayersProgressAndUnchangedExperienceChangesNothing) {
  Users& users = Users::Instance();
  const auto before = users.currentUsers;
  // The experience still equals the one the table was made for, so there is no growth.
  users.ChangeTop(Users::Period::DAY);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(users.currentUsers[i].score, before[i].score);

  AchievementsManager::SetCurrentXP(50);
  int sumBefore = 0;
  for (const auto& u : before) sumBefore += u.score;
  users.ChangeTop(Users::Period::DAY);
  int sumAfter = 0;
  for (std::size_t i = 0; i < users.currentUsers.size(); ++i) {
    sumAfter += users.currentUsers[i].score;
    if (i > 0) {
      // Each entry gains a different amount and could overtake its neighbour, so the order must be
      // restored after growth.
      EXPECT_LE(users.currentUsers[i - 1].score, users.currentUsers[i].score);
    }
  }
  // Each of the hundred gains 0 … 99.
  EXPECT_GE(sumAfter - sumBefore, 0);
  EXPECT_LE(sumAfter - sumBefore, 100 * 99);
  // The bound of 2000 is an average gain of 20 each, well below the middle of the range.
  EXPECT_GT(sumAfter - sumBefore, 100 * 20);  // a hundred draws do not all come out small
  // The new experience becomes the base for the next change, so a repeated call would add nothing.
  EXPECT_EQ(users.oldScoreRealUser, 50);
}

TEST_F(Leaderboard, ScoresPastTheTopThresholdShowLevelNinetyNineAfterAChange) {
  Users& users = Users::Instance();
  users.currentUsers.back().score = AchievementsManager::PlayerLevels.back();
  // One point is enough to set ChangeTop going; with unchanged experience the levels would not be
  // worked out again.
  AchievementsManager::SetCurrentXP(1);
  users.ChangeTop(Users::Period::DAY);
  EXPECT_EQ(users.currentUsers.back().level, 99);
  // A score below the second threshold shows level 1.
  EXPECT_EQ(users.currentUsers.front().level, 1);
}

TEST_F(Leaderboard, AnEmptyOrBrokenStoredTableIsGeneratedAnew) {
  // The three texts are an empty list, something that does not parse, and valid JSON of the wrong
  // shape. Each is replaced in memory and in the store.
  for (const char* stored : {"[]", "not json", "{\"a\": 1}"}) {
    Store().SetString("Multiplayer_Top_DAY", stored);
    Users::Reset();
    EXPECT_EQ(Users::Instance().currentUsers.size(), 100u) << stored;
    EXPECT_EQ(nlohmann::json::parse(Store().GetString("Multiplayer_Top_DAY")).size(), 100u) << stored;
  }
}

TEST_F(Leaderboard, AStoredEntryThatFailsValidationStopsTheLoadKeepingWhatCameBefore) {
  struct Case {
    const char* entry;
    const char* error;
  };
  const Case cases[] = {{R"({"name":"","score":1,"level":1})", "invalid name"},
                        {R"({"name":"A","level":1})", "invalid scope"},
                        {R"({"name":"A","score":1,"level":-2})", "invalid level"}};
  for (const Case& c : cases) {
    // The list is a good entry, a bare number, then the faulty entry. The first is kept, the
    // number is logged and skipped, and the third throws, which leaves one user.
    Store().SetString("Multiplayer_Top_DAY", std::string(R"([{"name":"Ok","score":3,"level":1}, 7, )") + c.entry + "]");
    Users users;
    try {
      users.LoadTopUsers(Users::Period::DAY);
      // Reached only when nothing was thrown, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << c.entry << " loaded";
    } catch (const game::DataFileError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    ASSERT_EQ(users.currentUsers.size(), 1u);
    EXPECT_EQ(users.currentUsers[0].name, "Ok");
    EXPECT_TRUE(log_.Contains("NULL"));  // the 7
  }
}

TEST_F(Leaderboard, FewerNicknamesThanPlayersStillGiveAFullTable) {
  Users users;
  users.nameBD = "tests/meta/three_names";
  const auto names = users.GenerateUsers(7);
  ASSERT_EQ(names.size(), 7u);
  // The names come round again with a number, so no two rows share one.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 7u);
  EXPECT_EQ(Users::GetRandomUniqNicks(10, 3).size(), 3u);
}

TEST_F(Leaderboard, TheNineRowsShowTheTopTheGapAndThePlayerBetweenNeighbours) {
  game::AppInfo::Instance().SetPlayerName("Me");
  AchievementsManager::SetCurrentXP(1000);
  Users& users = Users::Instance();
  const auto rows = game::Multiplayer::BuildLeaderboardRows(users);
  // p counts from the bottom, so the place shown is 100 - p. With p = 40 the player is 60th, the
  // row above shows entry 41 as 59th and the row below entry 39 as 61st.
  const int p = users.GetCurrentPositionRealPlayer();
  const auto& top = users.currentUsers.back();
  EXPECT_EQ(rows[0].nick, "<color=\"black\">1." + top.name + "</color>");
  EXPECT_EQ(rows[0].score, "<color=\"black\">" + std::to_string(top.score) + "</color>");
  // Index 97 is third from the top: 100 - 97 = 3.
  EXPECT_EQ(rows[2].nick, "3." + users.currentUsers[97].name);
  EXPECT_EQ(rows[3].nick, "...");
  EXPECT_FALSE(rows[3].levelPicture);
  EXPECT_EQ(rows[6].nick, "<color=\"red\">" + std::to_string(100 - p) + ".Me</color>");
  // This is the player's own experience, not the score of the entry at p.
  EXPECT_EQ(rows[6].score, "<color=\"red\">1000</color>");
  EXPECT_EQ(rows[5].nick, std::to_string(99 - p) + "." + users.currentUsers[static_cast<std::size_t>(p + 1)].name);
  EXPECT_EQ(rows[7].nick, std::to_string(101 - p) + "." + users.currentUsers[static_cast<std::size_t>(p - 1)].name);
}

TEST_F(Leaderboard, RowsPastTheEndsOfTheTableAreEmpty) {
  Users& users = Users::Instance();
  // Everyone above the player: the position routine answers 98.
  for (auto& u : users.currentUsers) u.score += 1'000'000;
  AchievementsManager::SetCurrentXP(0);
  // With both values at 0 the experience counts as unchanged, so no growth disturbs the scores set
  // above.
  users.oldScoreRealUser = 0;
  const auto rows = game::Multiplayer::BuildLeaderboardRows(users);
  EXPECT_EQ(users.GetCurrentPositionRealPlayer(), 98);
  EXPECT_TRUE(rows[4].nick.empty());  // entry 100 does not exist
  // Row 5 shows the entry just above the player, 98 + 1 = 99, which is the last one in the table.
  EXPECT_FALSE(rows[5].nick.empty());
}

}  // namespace
