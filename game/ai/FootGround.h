#pragma once

#include "engine/core/Component.h"

namespace game {

// A foot's contact with the ground, from a short ray under the foot each
// physics step: 0 in the air, 1 on the ground, 2 sunk into it (the ground
// surface is above the sole).
class FootGround : public engine::Component {
public:
  // Reach of the probe below the sole, and the depth that counts as sunk.
  float reach = 0.1f;
  float sinkDepth = 0.02f;

  void Fields(engine::FieldVisitor& v) override;
  void FixedUpdate() override;

  int state() const { return state_; }

private:
  int state_ = 0;
};

}  // namespace game
