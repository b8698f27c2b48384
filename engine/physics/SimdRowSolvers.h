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
btSingleConstraintRowSolver SimdRowSolverGeneric();     // a row with both limits
btSingleConstraintRowSolver SimdRowSolverLowerLimit();  // a contact's push, which only has a lower one

// Puts them in place of Bullet's where there are any.
void UseSimdRowSolvers(btSequentialImpulseConstraintSolver& solver);

}  // namespace engine
