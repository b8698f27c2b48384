#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet solves each row of a contact or joint (one push along one
// direction between two bodies) with scalar code on this platform: it
// turns its vector instructions on only for some systems, not ours. These
// do the same sums four floats at a time; a crowd's contacts run through
// them some ten thousand times a step. The sums are added in another order,
// so results can differ from Bullet's in the last bits. Null where the
// machine has no such instructions (Bullet's own are used there).
btSingleConstraintRowSolver SimdRowSolverGeneric();        // a row with both limits
btSingleConstraintRowSolver SimdRowSolverLowerLimit();     // a contact's push, which only has a lower one
btSingleConstraintRowSolver SimdSplitPenetrationSolver();  // the push that only moves sunk bodies apart

// Bullet's solver with these in place of its own where there are any.
class SimdImpulseSolver : public btSequentialImpulseConstraintSolver {
public:
  // The solver mode is the world's: Bullet sets its own row solvers up
  // again, on the first solve, for any mode but the one it was set up for.
  explicit SimdImpulseSolver(int solverMode = btContactSolverInfo().m_solverMode);

  btSingleConstraintRowSolver activeSplitPenetrationSolver() const { return m_resolveSplitPenetrationImpulse; }
};

}  // namespace engine
