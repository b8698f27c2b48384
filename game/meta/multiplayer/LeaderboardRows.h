#pragma once

#include <array>
#include <string>

namespace game::Multiplayer {

class Users;

// One shown row of the leaderboard: the texts of its "Nick", "Levels" and
// "Score" cells (with their colour tags), and whether the picture in the
// "Levels" cell shows.
struct LeaderboardRow {
  std::string nick;
  std::string levels;
  std::string score;
  bool levelPicture = true;
};

// The nine rows the board shows after growing the table by the player's
// progress: the top three, a gap, two above the player, the player in red
// and two below. Rows that would read past either end of the table are
// empty.
std::array<LeaderboardRow, 9> BuildLeaderboardRows(Users& users);

}  // namespace game::Multiplayer
