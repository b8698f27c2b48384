#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

// Solves the islands Bullet's island manager hands over, gathering small
// ones into batches as Bullet's own island callback does, with the same
// results. Bullet's callback finds each island's joints by scanning the
// sorted joint list from its start, which with a hundred islands and a few
// hundred ragdoll joints was a tenth of the solver's time; here each
// island's run of joints is found by a binary search.
class IslandBatchSolver : public btSimulationIslandManager::IslandCallback {
public:
  // The island of a joint: that of its first moving end.
  static int IslandOf(const btTypedConstraint& constraint) {
    const int a = constraint.getRigidBodyA().getIslandTag();
    return a >= 0 ? a : constraint.getRigidBodyB().getIslandTag();
  }

  // `sorted` holds the world's joints ordered by IslandOf.
  void Setup(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
             btIDebugDraw* debugDrawer, btTypedConstraint** sorted, int count);
  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                     int islandId) override;
  // Solves what is still gathered.
  void SolveBatch();

private:
  btConstraintSolver* solver_ = nullptr;
  const btContactSolverInfo* info_ = nullptr;
  btDispatcher* dispatcher_ = nullptr;
  btIDebugDraw* debugDrawer_ = nullptr;
  btTypedConstraint** sorted_ = nullptr;
  int count_ = 0;
  btAlignedObjectArray<btCollisionObject*> bodies_;
  btAlignedObjectArray<btPersistentManifold*> manifolds_;
  btAlignedObjectArray<btTypedConstraint*> constraints_;
};

}  // namespace engine
