#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <vector>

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

namespace detail {

// A ray straight down meets a box when it passes through the box's
// footprint and the heights overlap: a few comparisons a node, where the
// general slab test costs several times that. The comparisons are the ones
// the slab test comes down to for this direction, boundaries included, and
// nodes go in the order of Bullet's own walk (the second child first), so
// the same objects reach `walk` in the same order.
inline void WalkTreeDown(const btDbvt& tree, const btVector3& from, btScalar length, btBroadphaseRayCallback& walk) {
  if (tree.m_root == nullptr) return;
  const btScalar x = from.x();
  const btScalar y = from.y();
  const btScalar z = from.z();
  // A walk holds about one node per level of the tree; a tree deeper than
  // the fixed part spills into the vector.
  constexpr std::size_t kFixed = 64;
  std::array<const btDbvtNode*, kFixed> fixed;
  std::vector<const btDbvtNode*> spill;
  std::size_t depth = 0;
  fixed[depth++] = tree.m_root;
  while (depth > 0) {
    --depth;
    const btDbvtNode* node = depth < kFixed ? fixed[depth] : spill.back();
    if (depth >= kFixed) spill.pop_back();
    const btVector3& min = node->volume.Mins();
    const btVector3& max = node->volume.Maxs();
    if (!(min.x() <= x && x < max.x() && min.z() <= z && z < max.z() && y - max.y() < length && y - min.y() > 0)) {
      continue;
    }
    if (!node->isinternal()) {
      walk.process(static_cast<const btBroadphaseProxy*>(node->data));
      continue;
    }
    for (const btDbvtNode* child : node->childs) {
      if (depth < kFixed) {
        fixed[depth] = child;
      } else {
        spill.push_back(child);
      }
      ++depth;
    }
  }
}

}  // namespace detail

// The broadphase's ray walk, aimed already (AimBroadphaseRay): rays
// straight down (the ground checks of a crowd, most of the rays cast) take
// the cheaper walk over both of the broadphase's trees, in Bullet's order.
inline void WalkBroadphaseRay(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                              btBroadphaseRayCallback& walk) {
  if (from.x() != to.x() || from.z() != to.z() || !(to.y() < from.y())) {
    broadphase.rayTest(from, to, walk);
    return;
  }
  detail::WalkTreeDown(broadphase.m_sets[0], from, walk.m_lambda_max, walk);
  detail::WalkTreeDown(broadphase.m_sets[1], from, walk.m_lambda_max, walk);
}

}  // namespace engine
