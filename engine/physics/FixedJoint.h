#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds two bodies (or a body and the world) in their pose at build time.
class FixedJoint : public Joint {
protected:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                    const Frames& frames) override;
};

}  // namespace engine
