#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a sidewalk point where the pedestrian spawner may put people.
class Peshehod_mark final : public engine::Component {};

}  // namespace game
