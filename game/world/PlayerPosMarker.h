#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the arrow at the mini-map's centre that stands for the player.
class PlayerPosMarker final : public engine::Component {};

}  // namespace game
