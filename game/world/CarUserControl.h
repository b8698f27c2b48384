#pragma once

#include "engine/vehicles/CarUserInput.h"

namespace game {

// The player's driving input on a city car. Enabled exactly while the
// player drives that car: getting in switches it on and getting out off,
// so whoever asks "is the player at this wheel?" (deep water, a burning
// car in its last second) reads it here.
class CarUserControl final : public engine::CarUserInput {};

}  // namespace game
