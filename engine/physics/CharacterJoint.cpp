/*
 * Turns twist and swing settings in degrees into a Bullet cone-twist constraint. The setters
 * refuse non-finite input and otherwise mark the joint changed, while field edits mark it only
 * when a value differs. Building starts from one axis frame, which is placed in both bodies and
 * then turned in body A to fit an uneven twist range.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

// The joint's frame in body A: x along the twist axis, z along the swing
// axis (Bullet's first swing span turns about z), y completing them.
btMatrix3x3 AxisFrame(const Vector3& axis, const Vector3& swingAxis) {
  // An axis too short to normalise falls back to local x.
  Vector3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(1, 0, 0);
  // Takes out the part of swingAxis along x, leaving z perpendicular: x (1, 0, 0) and swingAxis
  // (1, 1, 0) give (0, 1, 0).
  Vector3 z = swingAxis - x * glm::dot(swingAxis, x);
  // A swing axis parallel to x leaves nothing to normalise, so a perpendicular is made from y, or
  // from the x axis when the twist axis is nearly along y and that cross product would vanish.
  if (glm::length(z) < 1e-6f)
    z = std::abs(x.y) < 0.9f ? glm::cross(x, Vector3(0, 1, 0)) : glm::cross(x, Vector3(1, 0, 0));
  z = glm::normalize(z);
  const Vector3 y = glm::cross(z, x);
  // Bullet takes the values row by row, so x, y and z become the columns.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

void CharacterJoint::SetAxis(const Vector3& axis) {
  if (RefuseNonFinite(gameObject(), "joint axis", axis)) return;
  axis_ = axis;
  MarkChanged();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  if (RefuseNonFinite(gameObject(), "swing axis", axis)) return;
  swingAxis_ = axis;
  MarkChanged();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  if (RefuseNonFinite(gameObject(), "twist limit", low, high)) return;
  lowTwistLimit_ = std::min(low, high);
  highTwistLimit_ = std::max(low, high);
  MarkChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  if (RefuseNonFinite(gameObject(), "swing limit", swing1, swing2)) return;
  swing1Limit_ = std::abs(swing1);
  swing2Limit_ = std::abs(swing2);
  MarkChanged();
}

void CharacterJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  const Vector3 axis = axis_;
  const Vector3 swingAxis = swingAxis_;
  const Vector4 limits(lowTwistLimit_, highTwistLimit_, swing1Limit_, swing2Limit_);
  v("axis", axis_);
  v("swingAxis", swingAxis_);
  v("lowTwistLimit", lowTwistLimit_);
  v("highTwistLimit", highTwistLimit_);
  v("swing1Limit", swing1Limit_);
  v("swing2Limit", swing2Limit_);
  if (axis != axis_ || swingAxis != swingAxis_ ||
      limits != Vector4(lowTwistLimit_, highTwistLimit_, swing1Limit_, swing2Limit_)) {
    MarkChanged();
  }
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                                  const Frames& frames) {
  // Fields can store the limits in either order, so they are sorted again here.
  const float low = std::clamp(std::min(lowTwistLimit_, highTwistLimit_), -180.0f, 180.0f);
  const float high = std::clamp(std::max(lowTwistLimit_, highTwistLimit_), -180.0f, 180.0f);
  // Bullet's twist range is symmetric: turn body A's frame to the middle of
  // the range so that [low, high] maps onto ±half of it.
  const btScalar middle = btRadians(0.5f * (low + high));
  // Limits of -20 and 70 give a middle of 25 and a half range of 45 degrees.
  const btScalar halfTwist = btRadians(0.5f * (high - low));
  const btMatrix3x3 basis = AxisFrame(axis_, swingAxis_);
  btTransform frameA(basis, ToBullet(frames.anchorA));
  const btTransform frameB(btMatrix3x3(ToBullet(frames.rotationB)) * basis, ToBullet(frames.anchorB));
  // Multiplied on the right, the turn is about the frame's own x, so the twist axis itself stays
  // put.
  frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -middle)));
  auto joint = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
  // A negative swing limit stored through Fields becomes 0 here, whereas SetSwingLimits would drop
  // its sign.
  joint->setLimit(btRadians(std::clamp(swing1Limit_, 0.0f, 177.0f)), btRadians(std::clamp(swing2Limit_, 0.0f, 177.0f)),
                  halfTwist);
  return joint;
}

}  // namespace engine
