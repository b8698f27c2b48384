#pragma once

#include "engine/core/Math.h"

namespace game {

// Walking points for characters that roam the open ground. The zero vector
// means "no point": callers stand still until their next decision.

// The ground point `distance` along `direction` (a unit vector) from a
// character standing at `from`: zero when the straight line 1 m above the
// ground is blocked, or when the ground there is not the object named
// "Terrain" (no walking into walls or off the open ground).
engine::Vector3 GetWayPoint(const engine::Vector3& from, const engine::Vector3& direction, float distance);

// Tries `firstDirection` at `distance`, then up to ten random horizontal
// directions at 20 % to 100 % of it; the last result, possibly zero.
engine::Vector3 FindWalkPoint(const engine::Vector3& from, const engine::Vector3& firstDirection, float distance);

}  // namespace game
