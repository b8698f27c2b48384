/*
 * Turns the user table into nine rows of ready text, with colour tags where needed. The table runs
 * from lowest to highest, so the best entry is last and rank falls as the index grows. EntryRow
 * checks the bounds, which lets the builder ask for neighbours without testing for the ends.
 */
#include "game/meta/multiplayer/LeaderboardRows.h"

#include "game/meta/multiplayer/Users.h"

namespace game::Multiplayer {
namespace {

std::string Colored(const char* colour, const std::string& text) {
  return std::string("<color=\"") + colour + "\">" + text + "</color>";
}

// The row of table entry `index` at rank `rank`, or an empty row when the
// table has no such entry.
LeaderboardRow EntryRow(const Users& users, int index, int rank, const char* colour = nullptr) {
  // Compared as int, so an index of -1 is caught before the cast to size_t would make it huge.
  if (index < 0 || index >= static_cast<int>(users.currentUsers.size())) return {};
  const User& user = users.currentUsers[static_cast<std::size_t>(index)];
  LeaderboardRow row{std::to_string(rank) + "." + user.name, std::to_string(user.level), std::to_string(user.score)};
  if (colour != nullptr) row = {Colored(colour, row.nick), Colored(colour, row.levels), Colored(colour, row.score)};
  return row;
}

}  // namespace

std::array<LeaderboardRow, 9> BuildLeaderboardRows(Users& users) {
  // Must come first, so that the position and the size below describe the changed table.
  users.ChangeTop(Users::Period::DAY);
  const int p = users.GetCurrentPositionRealPlayer();
  const int top = static_cast<int>(users.currentUsers.size()) - 1;
  std::array<LeaderboardRow, 9> rows;
  rows[0] = EntryRow(users, top, 1, "black");
  rows[1] = EntryRow(users, top - 1, 2, "black");
  rows[2] = EntryRow(users, top - 2, 3);
  rows[3] = {"...", "", "", false};
  // The rank is 100 minus the index. With p at 40 the player is 60th, and this row takes index 42
  // as 58th. It agrees with the top rows when the table holds 100 entries, index 99 being first.
  rows[4] = EntryRow(users, p + 2, 98 - p);
  rows[5] = EntryRow(users, p + 1, 99 - p);
  rows[6] = {Colored("red", std::to_string(100 - p) + "." + Users::NickNameRealUser()),
             Colored("red", std::to_string(Users::LevelRealUser())),
             Colored("red", std::to_string(Users::ScoreRealUser()))};
  rows[7] = EntryRow(users, p - 1, 101 - p);
  rows[8] = EntryRow(users, p - 2, 102 - p);
  return rows;
}

}  // namespace game::Multiplayer
