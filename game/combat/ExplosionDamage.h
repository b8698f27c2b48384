#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

// The harm of an explosion, dealt once when it appears: every collider in
// range hurts its character or car, more the closer it is.
class ExplosionDamage : public engine::Component {
public:
  float explosionRange = 5.0f;
  float explosionDamage = 100.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // The distance damage is divided by: a collider at the very centre counts
  // as this close instead of dividing by zero.
  static constexpr float kMinDistance = 0.1f;

private:
  std::vector<engine::Collider*> colliders_;
};

}  // namespace game
