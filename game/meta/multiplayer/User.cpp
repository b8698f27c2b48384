/*
 * Builds, checks and serializes one leaderboard row. The parsed path and the direct one end in the
 * same constructor, which validates after the fields are stored, so a bad row surfaces as an
 * exception rather than as a half-valid object.
 */
#include "game/meta/multiplayer/User.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "game/progress/DataFileError.h"

namespace game::Multiplayer {

User::User(std::string name_, int score_, int level_) : name(std::move(name_)), score(score_), level(level_) {
  UserValidation();
}

User User::FromJson(const nlohmann::json& object) {
  const auto name = object.find("name");
  const auto score = object.find("score");
  const auto level = object.find("level");
  // A value of the wrong JSON type counts as missing: a score of "12" or 3.5 becomes -1, which the
  // constructor rejects.
  return User(name != object.end() && name->is_string() ? name->get<std::string>() : std::string(),
              score != object.end() && score->is_number_integer() ? score->get<int>() : -1,
              level != object.end() && level->is_number_integer() ? level->get<int>() : -1);
}

nlohmann::ordered_json User::ToDictionary() const {
  nlohmann::ordered_json object;
  object["name"] = name;
  object["score"] = score;
  object["level"] = level;
  return object;
}

void User::UserValidation() const {
  if (name.empty()) throw DataFileError("invalid name");
  if (score < 0) throw DataFileError("invalid scope");
  if (level < 0) throw DataFileError("invalid level");
}

}  // namespace game::Multiplayer
