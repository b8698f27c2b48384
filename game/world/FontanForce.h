#pragma once

#include "engine/core/Component.h"

namespace game {

// The water fountain of a knocked-off hydrant: it throws up whatever body
// stands over it, cars and people alike.
class FontanForce : public engine::Component {
public:
  static constexpr float kSnapDistance = 1.0f;  // metres it looks down for the ground
  static constexpr float kReach = 2.0f;         // metres the jet reaches up
  static constexpr float kImpulse = 1000.0f;    // newton-seconds each physics step

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
