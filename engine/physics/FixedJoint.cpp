/*
 * Builds the Bullet constraint that welds two bodies, from anchor frames the base class supplies.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                              const Frames& frames) {
  // Frame A stays unrotated because rotationB already carries the relative turn at build time.
  const btTransform frameA(btQuaternion::getIdentity(), ToBullet(frames.anchorA));
  const btTransform frameB(ToBullet(frames.rotationB), ToBullet(frames.anchorB));
  return std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
}

}  // namespace engine
