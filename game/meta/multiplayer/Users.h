#pragma once

#include <string>
#include <vector>

#include "game/meta/multiplayer/User.h"

namespace game::Multiplayer {

// The leaderboard of a hundred other players, made on the device: there is
// no server. Scores are laid out by a cubic curve around the player's own
// experience so that the player starts in the middle, and each look at the
// board grows them by the player's own progress since the last look.
class Users {
public:
  enum class Period { DAY = 0, WEEK = 1, ALL = 2, DEBUG = 3 };

  std::string nameBD = "usernames";
  int lowLimitForRealPlayer = 25;
  int highLimitForRealPlayer = 75;
  int currentPositionRealPlayer = 5;
  int countTopPlayers = 100;
  int oldScoreRealUser = 0;
  // Ascending by score: index 0 is the lowest.
  std::vector<User> currentUsers;

  // Made on first use, with the stored table loaded (or generated).
  static Users& Instance();
  // Forgets the table (a new runtime, a wiped store, tests).
  static void Reset();

  // Throws DataFileError with the validation error of a stored entry; the
  // entries read before it stay.
  void LoadTopUsers(Period period);
  void GenerateTop();
  bool SaveTopUsers(Period period);
  void ChangeTop(Period typePeriod);
  int GetCurrentPositionRealPlayer() const;

  std::vector<int> CalculateTopOnlyScore(int score, int& position);
  std::vector<int> CalculateLevel(int levelRealPlayer, int positionRealPlayer) const;
  static double DistributionFunc(double x);

  std::vector<std::string> GenerateUsers(int count) const;
  std::vector<std::string> GetPlayers(int count) const { return GenerateUsers(count); }
  std::string GetPlayer() const;
  // `count` distinct indices below `maxValue`, in drawing order; all of them
  // when fewer than `count` exist.
  static std::vector<int> GetRandomUniqNicks(int count, int maxValue);

  static std::string NickNameRealUser();
  static int ScoreRealUser();
  static int LevelRealUser();
  int PositionRealUser() const { return currentPositionRealPlayer; }

  static std::string PeriodName(Period period);

private:
  std::vector<std::string> LoadNicknames() const;
  static int LevelByScore(int score, int levelIfAbove);
};

}  // namespace game::Multiplayer
