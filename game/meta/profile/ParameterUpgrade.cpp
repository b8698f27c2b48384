/*
 * Trades upgrade points for parameter tenths and back. Apply() reads the current value, writes it
 * through the matching setter and then adjusts the unspent points. Refunds are measured against
 * exp_zapas, so it must be set before they can work.
 */
#include "game/meta/profile/ParameterUpgrade.h"

#include "game/progress/CharParameters.h"

namespace game {

// The match is exact and case-sensitive; other names give nullopt.
std::optional<UpgradableParameter> ParameterByName(std::string_view name) {
  if (name == "health") return UpgradableParameter::Health;
  if (name == "speed") return UpgradableParameter::Speed;
  if (name == "stamina") return UpgradableParameter::Stamina;
  if (name == "strength") return UpgradableParameter::Strength;
  return std::nullopt;
}

float ParameterValue(const CharParameters& params, UpgradableParameter parameter) {
  switch (parameter) {
    case UpgradableParameter::Health: return params.max_health;
    case UpgradableParameter::Speed: return params.max_speed;
    case UpgradableParameter::Stamina: return params.max_stamina;
    case UpgradableParameter::Strength: return params.max_strangth;
  }
  return 0.0f;
}

bool ParameterUpgrade::Apply(CharParameters& params, UpgradableParameter parameter, int count) {
  if (count == 1 && params.expirencePoints <= 0) return false;
  // The difference is what was spent since exp_zapas was taken: with 5 then and 2 left, 3 can come
  // back, and after three refunds it is 0.
  if (count == -1 && exp_zapas - params.expirencePoints <= 0) return false;
  if (count != 1 && count != -1) return false;
  // Through the setters, so that the controller and the life see it at once.
  const float value = ParameterValue(params, parameter) + static_cast<float>(count) / 10.0f;
  switch (parameter) {
    case UpgradableParameter::Health: params.SetMax_health(value); break;
    case UpgradableParameter::Speed: params.SetMax_speed(value); break;
    case UpgradableParameter::Stamina: params.SetMax_stamina(value); break;
    case UpgradableParameter::Strength: params.SetMax_strangth(value); break;
  }
  // The sign serves both directions: subtracting -1 returns the point.
  params.expirencePoints -= count;
  return true;
}

}  // namespace game
