#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps a calm passer-by's walk on the sidewalks: a walk point the brain
// picked on the carriageway (ground below it under the city's "Roads") is
// dropped, and the brain picks another at its next decision. Someone
// fleeing or fighting goes where they must.
class StayOnSidewalk final : public engine::Component {
public:
  static constexpr float kLookInterval = 0.25f;

  void Start() override;
  void Update() override;

  // Whether the ground under the point is a road piece.
  static bool OnRoad(const engine::Vector3& point);

private:
  float sinceLook_ = 0.0f;
};

}  // namespace game
