/*
 * Hands the constraint solver islands of touching or jointed bodies, one at a time or gathered
 * into batches. Setup borrows the solver, settings and sorted joint list, which must stay alive
 * until the solving ends. Each processIsland call then solves its island or appends it to three
 * shared arrays. SolveBatch must run once more after the last island, or a batch below the
 * threshold stays unsolved.
 */
#include "engine/physics/IslandBatchSolver.h"

#include <algorithm>

namespace engine {

void IslandBatchSolver::Setup(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher,
                              btIDebugDraw* debugDrawer, btTypedConstraint** sorted, int count) {
  solver_ = &solver;
  info_ = &info;
  dispatcher_ = &dispatcher;
  debugDrawer_ = debugDrawer;
  sorted_ = sorted;
  count_ = count;
  bodies_.resize(0);
  manifolds_.resize(0);
  constraints_.resize(0);
}

void IslandBatchSolver::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                      int numManifolds, int islandId) {
  if (islandId < 0) {
    // Islands not split: everything at once.
    solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, *info_, debugDrawer_, dispatcher_);
    return;
  }
  // The binary searches rely on sorted_ being ordered by IslandOf. For joint islands 0, 0, 2, 2, 5
  // and islandId 2, first is index 2 and last is index 4, giving two joints; an island without
  // joints gives an empty run.
  btTypedConstraint** const end = sorted_ + count_;
  btTypedConstraint** first = std::lower_bound(
      sorted_, end, islandId, [](const btTypedConstraint* c, int island) { return IslandOf(*c) < island; });
  btTypedConstraint** last = std::upper_bound(
      first, end, islandId, [](int island, const btTypedConstraint* c) { return island < IslandOf(*c); });
  const int joints = static_cast<int>(last - first);
  if (info_->m_minimumSolverBatchSize <= 1) {
    solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, first, joints, *info_, debugDrawer_, dispatcher_);
    return;
  }
  for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
  for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
  for (int i = 0; i < joints; ++i) constraints_.push_back(first[i]);
  // Bodies do not count towards the size, and reaching the minimum exactly still waits.
  if (constraints_.size() + manifolds_.size() > info_->m_minimumSolverBatchSize) SolveBatch();
}

void IslandBatchSolver::SolveBatch() {
  // An empty array has no element 0 to take the address of.
  btCollisionObject** bodies = bodies_.size() > 0 ? &bodies_[0] : nullptr;
  btPersistentManifold** manifolds = manifolds_.size() > 0 ? &manifolds_[0] : nullptr;
  btTypedConstraint** constraints = constraints_.size() > 0 ? &constraints_[0] : nullptr;
  solver_->solveGroup(bodies, bodies_.size(), manifolds, manifolds_.size(), constraints, constraints_.size(), *info_,
                      debugDrawer_, dispatcher_);
  bodies_.resize(0);
  manifolds_.resize(0);
  constraints_.resize(0);
}

}  // namespace engine
