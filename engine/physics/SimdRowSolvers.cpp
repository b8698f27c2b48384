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

void ApplyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angularComponent, __m128 impulse) {
  if (body.m_originalBody == nullptr) return;  // the fixed body Bullet shares among static things
  btVector3& linear = body.internalGetDeltaLinearVelocity();
  btVector3& angular = body.internalGetDeltaAngularVelocity();
  const __m128 linearStep = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.internalGetInvMass())), impulse),
                                       Load(body.m_linearFactor));
  const __m128 angularStep = _mm_mul_ps(Load(angularComponent), _mm_mul_ps(impulse, Load(body.m_angularFactor)));
  _mm_storeu_ps(linear.m_floats, _mm_add_ps(Load(linear), linearStep));
  _mm_storeu_ps(angular.m_floats, _mm_add_ps(Load(angular), angularStep));
}

template <bool kHasUpperLimit>
btScalar ResolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const __m128 alongA = _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal1), Load(a.internalGetDeltaLinearVelocity())),
                                   _mm_mul_ps(Load(c.m_relpos1CrossNormal), Load(a.internalGetDeltaAngularVelocity())));
  const __m128 alongB = _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal2), Load(b.internalGetDeltaLinearVelocity())),
                                   _mm_mul_ps(Load(c.m_relpos2CrossNormal), Load(b.internalGetDeltaAngularVelocity())));
  btScalar delta = c.m_rhs - c.m_appliedImpulse * c.m_cfm - SumOfThree(_mm_add_ps(alongA, alongB)) * c.m_jacDiagABInv;
  const btScalar sum = c.m_appliedImpulse + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (kHasUpperLimit && sum > c.m_upperLimit) {
    delta = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  const __m128 impulse = _mm_set1_ps(delta);
  ApplyImpulse(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
  ApplyImpulse(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
  // As Bullet's: the row's change for the solver's measure of how far it
  // still is from a solution.
  return delta / c.m_jacDiagABInv;
}

}  // namespace

btSingleConstraintRowSolver SimdRowSolverGeneric() { return &ResolveRow<true>; }
btSingleConstraintRowSolver SimdRowSolverLowerLimit() { return &ResolveRow<false>; }
#else
btSingleConstraintRowSolver SimdRowSolverGeneric() { return nullptr; }
btSingleConstraintRowSolver SimdRowSolverLowerLimit() { return nullptr; }
#endif

SimdImpulseSolver::SimdImpulseSolver(int solverMode) {
  btSingleConstraintRowSolver generic = SimdRowSolverGeneric();
  btSingleConstraintRowSolver lower = SimdRowSolverLowerLimit();
  if (generic == nullptr || lower == nullptr) return;
  setupSolverFunctions(false);
  setConstraintRowSolverGeneric(generic);
  setConstraintRowSolverLowerLimit(lower);
  m_cachedSolverMode = solverMode;
}

}  // namespace engine
