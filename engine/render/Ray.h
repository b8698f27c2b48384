#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction` (camera picks,
// aim rays handed to the physics queries).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
