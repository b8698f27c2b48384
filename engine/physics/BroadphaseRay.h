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

// A ray straight down: the ground checks of a crowd, most of the rays cast.
inline bool IsStraightDown(const btVector3& from, const btVector3& to) {
  return from.x() == to.x() && from.z() == to.z() && to.y() < from.y();
}

namespace detail {

// A ray straight down meets a box when it passes through the box's
// footprint and the heights overlap: a few comparisons a node, where the
// general slab test costs several times that. The comparisons are the ones
// the slab test comes down to for this direction, boundaries included.
inline bool DownRayMeets(const btDbvtVolume& box, const btVector3& from, btScalar length) {
  const btVector3& min = box.Mins();
  const btVector3& max = box.Maxs();
  return min.x() <= from.x() && from.x() < max.x() && min.z() <= from.z() && from.z() < max.z() &&
         from.y() - max.y() < length && from.y() - min.y() > 0;
}

// Nodes go in the order of Bullet's own walk (the second child first), so
// the same objects reach `walk` in the same order. A child is tested before
// it goes on the stack, so only the nodes the ray meets go through it.
inline void WalkTreeDown(const btDbvt& tree, const btVector3& from, btScalar length, btBroadphaseRayCallback& walk) {
  if (tree.m_root == nullptr || !DownRayMeets(tree.m_root->volume, from, length)) return;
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
    if (!node->isinternal()) {
      walk.process(static_cast<const btBroadphaseProxy*>(node->data));
      continue;
    }
    for (const btDbvtNode* child : node->childs) {
      if (!DownRayMeets(child->volume, from, length)) continue;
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
// straight down take the cheaper walk over both of the broadphase's trees,
// in Bullet's order.
inline void WalkBroadphaseRay(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                              btBroadphaseRayCallback& walk) {
  if (!IsStraightDown(from, to)) {
    broadphase.rayTest(from, to, walk);
    return;
  }
  detail::WalkTreeDown(broadphase.m_sets[0], from, walk.m_lambda_max, walk);
  detail::WalkTreeDown(broadphase.m_sets[1], from, walk.m_lambda_max, walk);
}

}  // namespace engine
