#pragma once

#include <optional>
#include <string_view>

namespace game {

class CharParameters;

// The four parameters the character screen raises, one tenth per upgrade
// point, and takes back while points spent since the screen opened remain.
enum class UpgradableParameter { Health, Speed, Stamina, Strength };

std::optional<UpgradableParameter> ParameterByName(std::string_view name);
float ParameterValue(const CharParameters& params, UpgradableParameter parameter);

class ParameterUpgrade {
public:
  // The points the player had when the points label was last shown: only
  // points spent since then come back.
  static inline int exp_zapas = 0;

  // +1 spends a point, -1 refunds one. False when nothing changed (no point
  // to spend, none spent to refund).
  static bool Apply(CharParameters& params, UpgradableParameter parameter, int count);
};

}  // namespace game
