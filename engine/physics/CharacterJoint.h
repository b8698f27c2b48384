#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball joint with a twist range around `axis` and two swing ranges (the
// limbs of characters and ragdolls). Angles in degrees.
class CharacterJoint : public Joint {
public:
  const Vector3& axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  const Vector3& swingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& axis);
  float lowTwistLimit() const { return lowTwistLimit_; }
  float highTwistLimit() const { return highTwistLimit_; }
  void SetTwistLimits(float low, float high);
  float swing1Limit() const { return swing1Limit_; }
  float swing2Limit() const { return swing2Limit_; }
  void SetSwingLimits(float swing1, float swing2);
  void Fields(FieldVisitor& v) override;

protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                    const Frames& frames) override;

private:
  Vector3 axis_{1.0f, 0.0f, 0.0f};
  Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwistLimit_ = -20.0f;
  float highTwistLimit_ = 70.0f;
  float swing1Limit_ = 40.0f;
  float swing2Limit_ = 40.0f;
};

}  // namespace engine
