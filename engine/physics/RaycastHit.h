#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast. The pointers are valid until something
// is destroyed or the frame ends.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;

  Transform* transform() const;
};

}  // namespace engine
