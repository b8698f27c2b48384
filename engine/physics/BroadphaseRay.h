#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

namespace engine {

// Aims a broadphase ray walk from `from` to `to`: the inverse direction and
// its signs that the tree walk reads, and the length along it.
inline void AimBroadphaseRay(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
  const btVector3 direction = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    walk.m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0 ? 1 : 0;
  }
  walk.m_lambda_max = direction.dot(to - from);
}

}  // namespace engine
