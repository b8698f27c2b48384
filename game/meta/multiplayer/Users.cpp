/*
 * Builds, stores and grows a table of made-up rivals around the real player's experience. The
 * first Instance() call loads the DAY table, and an empty one makes GenerateTop() compute scores,
 * names and levels and save them. ChangeTop() then works in memory from oldScoreRealUser, which
 * LoadTopUsers() must have set, and leaves saving to its caller. Position lookups depend on
 * currentUsers staying in ascending score order.
 */
#include "game/meta/multiplayer/Users.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"
#include "game/progress/DataFileError.h"

namespace game::Multiplayer {
namespace {

// Instance() and Reset() share this one owner; the function-local static is built on the first
// call.
std::unique_ptr<Users>& Slot() {
  static std::unique_ptr<Users> users;
  return users;
}

std::string TopKey(Users::Period period) { return "Multiplayer_Top_" + Users::PeriodName(period); }
std::string UserKey(Users::Period period) { return "Multiplayer_USER_" + Users::PeriodName(period); }
// This key has no underscore before the period: DAY gives "Multiplayer_Top_TimeDAY". Changing any
// of the three key strings cuts off tables already stored under the old one.
std::string TimeKey(Users::Period period) { return "Multiplayer_Top_Time" + Users::PeriodName(period); }

std::string LocalDateTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A computed score as an int: rounded up, never below 0, never past the int
// range.
int CeilScore(double value) { return std::max(engine::SaturatingInt(std::ceil(value)), 0); }

}  // namespace

// The slot is filled before loading starts, so a load that throws still leaves a usable object
// holding the rows read so far. The load is not tried again until Reset().
Users& Users::Instance() {
  std::unique_ptr<Users>& users = Slot();
  if (users == nullptr) {
    users = std::make_unique<Users>();
    try {
      users->LoadTopUsers(Period::DAY);
    } catch (const DataFileError& e) {
      engine::Log::Error(std::string("leaderboard: ") + e.what());
    }
  }
  return *users;
}

// Destroys the object, so a reference kept from Instance() dangles afterwards.
void Users::Reset() { Slot().reset(); }

std::string Users::PeriodName(Period period) {
  switch (period) {
    case Period::DAY:
      return "DAY";
    case Period::WEEK:
      return "WEEK";
    case Period::ALL:
      return "ALL";
    case Period::DEBUG:
      return "DEBUG";
  }
  return "DAY";
}

std::string Users::NickNameRealUser() { return AppInfo::Instance().PlayerName(); }
int Users::ScoreRealUser() { return AchievementsManager::CurrentXP(); }
// CurrentLvl() is 0 at the first level, while the board counts levels from 1.
int Users::LevelRealUser() { return AchievementsManager::CurrentLvl() + 1; }

// Rises for x from 0 up, but starts below zero: f(0) = -10, f(1) = -7, f(2) = 6, f(50) = 129990.
// CeilScore() lifts negative results to 0.
double Users::DistributionFunc(double x) { return x * x * x + (x + x) * x - 10.0; }

std::vector<int> Users::CalculateTopOnlyScore(int score, int& position) {
  // Range() leaves out its upper end, hence the + 1: the default limits give places 25 to 75.
  const int p = engine::Random::Range(lowLimitForRealPlayer, highLimitForRealPlayer + 1);
  currentPositionRealPlayer = p;
  position = p;
  // Scales the curve to pass through the score at index p. With score 1100 and p = 50, index 25
  // gets 143 and index 75 gets 3666. The lower limit has to stay at 2 or more, since a negative
  // f(p) would turn the curve over.
  const double k = static_cast<double>(score) / DistributionFunc(p);
  std::vector<int> values(static_cast<std::size_t>(std::max(countTopPlayers, 0)));
  for (int i = 0; i < countTopPlayers; ++i) {
    // With no experience yet the top still rises above the player.
    const double curve = (i >= p && k == 0.0) ? DistributionFunc(i - p + 1) : k * DistributionFunc(i);
    values[static_cast<std::size_t>(i)] = CeilScore(curve);
  }
  return values;
}

// Shifts the level by one for each full 15 places from the player. For level 10 at place 50, index
// 20 gets 8, index 80 gets 12, and 36 to 64 keep 10.
std::vector<int> Users::CalculateLevel(int levelRealPlayer, int positionRealPlayer) const {
  std::vector<int> levels(static_cast<std::size_t>(std::max(countTopPlayers, 0)));
  for (int i = 0; i < countTopPlayers; ++i) {
    const int d = std::abs(positionRealPlayer - i) / 15;
    levels[static_cast<std::size_t>(i)] =
        std::max(i < positionRealPlayer ? levelRealPlayer - d : levelRealPlayer + d, 0);
  }
  return levels;
}

// The smallest level number whose threshold the score has not reached; a
// score past every threshold keeps `levelIfAbove`.
int Users::LevelByScore(int score, int levelIfAbove) {
  AchievementsManager::EnsureLoaded();
  const auto& thresholds = AchievementsManager::PlayerLevels;
  int level = levelIfAbove;
  // Walking down lets the smallest matching index win. With thresholds 0, 100, 300 and score 150,
  // only j = 2 matches and the result is 2. Index 0 is skipped, so the table never yields level 0.
  for (int j = static_cast<int>(thresholds.size()) - 1; j >= 1; --j) {
    if (score < thresholds[static_cast<std::size_t>(j)]) level = j;
  }
  return level;
}

std::vector<std::string> Users::LoadNicknames() const {
  std::vector<std::string> names;
  const std::optional<std::string> text = engine::Resources::LoadText(nameBD);
  if (!text) {
    engine::Log::Error("leaderboard: no nickname resource '" + nameBD + "'");
    return names;
  }
  // The false argument makes broken JSON a discarded value instead of an exception; that value is
  // not an object and ends in the error branch below.
  const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  const auto list = parsed.is_object() ? parsed.find("username") : parsed.end();
  if (!parsed.is_object() || list == parsed.end() || !list->is_array()) {
    engine::Log::Error("leaderboard: '" + nameBD + "' has no \"username\" array");
    return names;
  }
  for (const nlohmann::json& name : *list) {
    // Empty names are dropped because the User constructor throws on them.
    if (name.is_string() && !name.get<std::string>().empty()) names.push_back(name.get<std::string>());
  }
  return names;
}

std::vector<int> Users::GetRandomUniqNicks(int count, int maxValue) {
  // Drawing until `count` distinct indices turn up never ends when fewer
  // exist: then every index is taken once.
  const int wanted = std::min(count, std::max(maxValue, 0));
  std::vector<int> drawn;
  // Marks the indices already drawn so that repeats are drawn again. With maxValue 0 nothing is
  // wanted, and Range() is not called on an empty span.
  std::vector<bool> taken(static_cast<std::size_t>(std::max(maxValue, 0)), false);
  while (static_cast<int>(drawn.size()) < wanted) {
    const int i = engine::Random::Range(0, maxValue);
    if (taken[static_cast<std::size_t>(i)]) continue;
    taken[static_cast<std::size_t>(i)] = true;
    drawn.push_back(i);
  }
  return drawn;
}

// Gives exactly `count` names for a positive count, even without a nickname resource;
// GenerateTop() indexes the result by score position and relies on that.
std::vector<std::string> Users::GenerateUsers(int count) const {
  const std::vector<std::string> nicknames = LoadNicknames();
  std::vector<std::string> names;
  for (int i : GetRandomUniqNicks(count, static_cast<int>(nicknames.size()))) {
    names.push_back(nicknames[static_cast<std::size_t>(i)]);
  }
  // Too short a list: the names come round again with a number.
  const std::size_t distinct = names.size();
  // With 40 distinct names and a count of 100, i = 40 gives the first name with "2" added and i =
  // 80 the same name with "3".
  for (std::size_t i = distinct; distinct > 0 && names.size() < static_cast<std::size_t>(std::max(count, 0)); ++i) {
    names.push_back(names[i % distinct] + std::to_string(i / distinct + 1));
  }
  if (distinct == 0) {
    for (int i = 0; i < count; ++i) names.push_back("Player" + std::to_string(i + 1));
  }
  return names;
}

std::string Users::GetPlayer() const {
  const std::vector<std::string> names = GenerateUsers(1);
  return names.empty() ? std::string() : names.front();
}

void Users::GenerateTop() {
  int p = 0;
  // The curve is fitted to a tenth more than the player has, so the row at p sits just above the
  // player: 1000 experience puts about 1100 there.
  const std::vector<int> scores =
      CalculateTopOnlyScore(static_cast<int>(static_cast<double>(ScoreRealUser()) * 1.1), p);
  const std::vector<std::string> names = GenerateUsers(countTopPlayers);
  const std::vector<int> levels = CalculateLevel(LevelRealUser(), p);
  currentUsers.clear();
  for (std::size_t i = 0; i < scores.size(); ++i) {
    // levels[i] counts only for a score past the last threshold; otherwise the thresholds decide.
    currentUsers.emplace_back(names[i], scores[i], LevelByScore(scores[i], levels[i]));
  }
  SaveTopUsers(Period::DAY);
}

bool Users::SaveTopUsers(Period period) {
  nlohmann::ordered_json table = nlohmann::ordered_json::array();
  for (const User& user : currentUsers) table.push_back(user.ToDictionary());
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  engine::KeyValueStore::WriteBatch batch(store);
  batch.SetString(TopKey(period), table.dump());
  // LoadTopUsers() reads this back as oldScoreRealUser, so the next growth is measured from the
  // moment of this save.
  batch.SetInt(UserKey(period), ScoreRealUser());
  batch.SetString(TimeKey(period), LocalDateTime());
  return batch.Commit();
}

void Users::LoadTopUsers(Period period) {
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  const std::string text = store.GetString(TopKey(period), "[]");
  // Without a stored score the current one is used, which leaves ChangeTop() no gap to grow by.
  oldScoreRealUser = store.GetInt(UserKey(period), ScoreRealUser());
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_array()) parsed = nlohmann::json::array();
  currentUsers.clear();
  for (const nlohmann::json& element : parsed) {
    if (!element.is_object()) {
      engine::Log::Info("NULL");
      continue;
    }
    currentUsers.push_back(User::FromJson(element));
  }
  // Unreadable text, a non-array and a list without objects all end here with a new table. A row
  // that fails validation throws before this point.
  if (currentUsers.empty()) GenerateTop();
}

void Users::ChangeTop(Period /*typePeriod*/) {
  const int x = ScoreRealUser();
  if (x == oldScoreRealUser) return;
  // Widened before subtracting, because the difference of two ints may not fit an int. A drop in
  // experience grows the rivals just as a gain does.
  const long long gap = std::llabs(static_cast<long long>(x) - oldScoreRealUser);
  const int m = engine::SaturatingInt(2.0 * static_cast<double>(gap));
  for (User& user : currentUsers) {
    // Growth averages about the player's own change: from 500 to 650 the gap is 150, m is 300 and
    // each rival gains 0 to 299.
    const int growth = engine::Random::Range(0, m);
    user.score = engine::SaturatingAdd(user.score, growth);
    user.level = LevelByScore(user.score, 99);
  }
  // Random growth breaks the ascending order that GetCurrentPositionRealPlayer() scans by; the
  // stable sort keeps equal scores in their previous order.
  std::stable_sort(currentUsers.begin(), currentUsers.end(),
                   [](const User& a, const User& b) { return a.score < b.score; });
  oldScoreRealUser = x;
}

int Users::GetCurrentPositionRealPlayer() const {
  const int xp = ScoreRealUser();
  // Scanning from the top finds the highest row not above the player: for scores 10, 20, 20, 40
  // and 20 experience it is index 2.
  for (int i = static_cast<int>(currentUsers.size()) - 1; i >= 0; --i) {
    if (currentUsers[static_cast<std::size_t>(i)].score <= xp) return i;
  }
  return countTopPlayers - 2;
}

}  // namespace game::Multiplayer
