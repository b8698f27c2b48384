#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game::Multiplayer {

// One row of the generated leaderboard. Stored as {"name", "score",
// "level"} in that order.
struct User {
  std::string name;
  int score = -1;
  int level = -1;

  // Both throw DataFileError ("invalid name", "invalid scope" or "invalid
  // level") for an entry that fails validation.
  User(std::string name, int score, int level);
  // A missing key leaves the name empty, the score or the level -1.
  static User FromJson(const nlohmann::json& object);

  nlohmann::ordered_json ToDictionary() const;

private:
  void UserValidation() const;
};

}  // namespace game::Multiplayer
