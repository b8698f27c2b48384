#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterJoint;
class Rigidbody;
}  // namespace engine

namespace game {

// Keeps a limb's character joint while the joint is taken out, so that the
// ragdoll can be rebuilt exactly as it was configured.
class CharacterJointDisabler : public engine::Component {
public:
  engine::Ref<engine::Rigidbody> ConnectedBody;
  engine::Vector3 Anchor{0.0f};
  engine::Vector3 Axis{1.0f, 0.0f, 0.0f};
  bool AutoConfigureConnectedAnchor = true;
  engine::Vector3 ConnectedAnchor{0.0f};
  engine::Vector3 SwingAxis{0.0f, 1.0f, 0.0f};
  float LowTwistLimit = -20.0f;
  float HighTwistLimit = 70.0f;
  float Swing1Limit = 40.0f;
  float Swing2Limit = 40.0f;
  float BreakForce = std::numeric_limits<float>::infinity();
  float BreakTorque = std::numeric_limits<float>::infinity();
  bool EnableCollision = false;

  void Fields(engine::FieldVisitor& v) override;

  void CopyFrom(const engine::CharacterJoint& joint);
  void CopyTo(engine::CharacterJoint& joint) const;
};

}  // namespace game
