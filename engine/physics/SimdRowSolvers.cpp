#include "engine/physics/SimdRowSolvers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)
namespace {

// Bullet aligns its vectors to 16 bytes only where it uses vector
// instructions itself, so not here.
__m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// x + y + z; the fourth float is left out.
float SumOfThree(__m128 v) {
  const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
  const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
  return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(v, y), z));
}

// Adds an impulse's change to a body's velocities (or, for the split
// impulse that only pushes bodies apart, to its push and turn velocities).
void ApplyImpulse(btSolverBody& body, btVector3& linear, btVector3& angular, const btVector3& normal,
                  const btVector3& angularComponent, __m128 impulse) {
  if (body.m_originalBody == nullptr) return;  // the fixed body Bullet shares among static things
  const __m128 linearStep = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.internalGetInvMass())), impulse),
                                       Load(body.m_linearFactor));
  const __m128 angularStep = _mm_mul_ps(Load(angularComponent), _mm_mul_ps(impulse, Load(body.m_angularFactor)));
  _mm_storeu_ps(linear.m_floats, _mm_add_ps(Load(linear), linearStep));
  _mm_storeu_ps(angular.m_floats, _mm_add_ps(Load(angular), angularStep));
}

// The relative speed along the row of the two bodies' given velocities.
float SpeedAlong(const btSolverConstraint& c, const btVector3& linearA, const btVector3& angularA,
                 const btVector3& linearB, const btVector3& angularB) {
  const __m128 alongA = _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal1), Load(linearA)),
                                   _mm_mul_ps(Load(c.m_relpos1CrossNormal), Load(angularA)));
  const __m128 alongB = _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal2), Load(linearB)),
                                   _mm_mul_ps(Load(c.m_relpos2CrossNormal), Load(angularB)));
  return SumOfThree(_mm_add_ps(alongA, alongB));
}

// Moves the row's accumulated impulse by delta, kept within its limits;
// returns the change actually made.
template <bool kHasUpperLimit>
btScalar Accumulate(btScalar& applied, btScalar delta, const btSolverConstraint& c) {
  const btScalar sum = applied + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - applied;
    applied = c.m_lowerLimit;
  } else if (kHasUpperLimit && sum > c.m_upperLimit) {
    delta = c.m_upperLimit - applied;
    applied = c.m_upperLimit;
  } else {
    applied = sum;
  }
  return delta;
}

template <bool kHasUpperLimit>
btScalar ResolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  btVector3& linearA = a.internalGetDeltaLinearVelocity();
  btVector3& angularA = a.internalGetDeltaAngularVelocity();
  btVector3& linearB = b.internalGetDeltaLinearVelocity();
  btVector3& angularB = b.internalGetDeltaAngularVelocity();
  const btScalar wanted =
      c.m_rhs - c.m_appliedImpulse * c.m_cfm - SpeedAlong(c, linearA, angularA, linearB, angularB) * c.m_jacDiagABInv;
  const btScalar delta = Accumulate<kHasUpperLimit>(c.m_appliedImpulse, wanted, c);
  const __m128 impulse = _mm_set1_ps(delta);
  ApplyImpulse(a, linearA, angularA, c.m_contactNormal1, c.m_angularComponentA, impulse);
  ApplyImpulse(b, linearB, angularB, c.m_contactNormal2, c.m_angularComponentB, impulse);
  // As Bullet's: the row's change for the solver's measure of how far it
  // still is from a solution.
  return delta / c.m_jacDiagABInv;
}

// The split impulse: a contact's push that only moves sunk bodies apart,
// through velocities that are forgotten after the step.
btScalar ResolveSplitPenetration(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  if (c.m_rhsPenetration == 0.0f) return 0.0f;
  btVector3& pushA = a.internalGetPushVelocity();
  btVector3& turnA = a.internalGetTurnVelocity();
  btVector3& pushB = b.internalGetPushVelocity();
  btVector3& turnB = b.internalGetTurnVelocity();
  const btScalar wanted = c.m_rhsPenetration - c.m_appliedPushImpulse * c.m_cfm -
                          SpeedAlong(c, pushA, turnA, pushB, turnB) * c.m_jacDiagABInv;
  const btScalar delta = Accumulate<false>(c.m_appliedPushImpulse, wanted, c);
  const __m128 impulse = _mm_set1_ps(delta);
  ApplyImpulse(a, pushA, turnA, c.m_contactNormal1, c.m_angularComponentA, impulse);
  ApplyImpulse(b, pushB, turnB, c.m_contactNormal2, c.m_angularComponentB, impulse);
  return delta / c.m_jacDiagABInv;
}

}  // namespace

btSingleConstraintRowSolver SimdRowSolverGeneric() { return &ResolveRow<true>; }
btSingleConstraintRowSolver SimdRowSolverLowerLimit() { return &ResolveRow<false>; }
btSingleConstraintRowSolver SimdSplitPenetrationSolver() { return &ResolveSplitPenetration; }
#else
btSingleConstraintRowSolver SimdRowSolverGeneric() { return nullptr; }
btSingleConstraintRowSolver SimdRowSolverLowerLimit() { return nullptr; }
btSingleConstraintRowSolver SimdSplitPenetrationSolver() { return nullptr; }
#endif

SimdImpulseSolver::SimdImpulseSolver(int solverMode) {
  btSingleConstraintRowSolver generic = SimdRowSolverGeneric();
  btSingleConstraintRowSolver lower = SimdRowSolverLowerLimit();
  btSingleConstraintRowSolver split = SimdSplitPenetrationSolver();
  if (generic == nullptr || lower == nullptr || split == nullptr) return;
  setupSolverFunctions(false);
  setConstraintRowSolverGeneric(generic);
  setConstraintRowSolverLowerLimit(lower);
  m_resolveSplitPenetrationImpulse = split;
  m_cachedSolverMode = solverMode;
}

}  // namespace engine
