#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a fighter that is attacking the player: its death pays the player
// and counts as a kill. The attack behaviour comes with the fighters' own
// issue; the marker alone is what the life component looks for.
class AttakeOnPlayer : public engine::Component {};

}  // namespace game
