#pragma once

#include "engine/core/Event.h"

namespace game {

class CarLife;
class CharLife;

// Raised as the player gets into or out of a car: the player's life and
// the car's.
using EventCar = engine::Event<CharLife&, CarLife&>;

}  // namespace game
