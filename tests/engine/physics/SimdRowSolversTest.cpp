// The four-at-a-time row solvers give Bullet's own answer: the same
// impulse, limits kept the same way, the same change to both bodies (to
// their push velocities for the split impulse), and nothing for the fixed
// body static things share.

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/SimdRowSolvers.h"

namespace {

// One constraint with its own copies of the two bodies it joins. Copying a Row therefore copies
// everything a solve changes, and two solvers can start from the same state.
struct Row {
  btSolverBody a;
  btSolverBody b;
  btSolverConstraint c;
};

// The scale bounds each component, not the length, which can reach scale times the square root of
// three.
btVector3 RandomVector(std::mt19937& random, float scale) {
  std::uniform_real_distribution<float> any(-scale, scale);
  return btVector3(any(random), any(random), any(random));
}

// A null original stands for the fixed body: its inverse mass is zero, yet its velocities are
// still random, so a change to them would show.
void RandomBody(std::mt19937& random, btSolverBody& body, btRigidBody* original) {
  body.m_deltaLinearVelocity = RandomVector(random, 2.0f);
  body.m_deltaAngularVelocity = RandomVector(random, 3.0f);
  body.m_pushVelocity = RandomVector(random, 0.5f);
  body.m_turnVelocity = RandomVector(random, 0.5f);
  body.m_linearFactor = btVector3(1, 1, 1);
  // About one body in three cannot be turned, which makes the solvers prove that they apply the
  // angular factor.
  body.m_angularFactor = random() % 3 == 0 ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
  // Masses run from 1 to 80, so inverse masses run from 1 down to 0.0125.
  const float inverseMass = 1.0f / (1.0f + static_cast<float>(random() % 80));
  body.m_invMass = original != nullptr ? btVector3(inverseMass, inverseMass, inverseMass) : btVector3(0, 0, 0);
  body.m_originalBody = original;
}

// Fills the fields of a row with random values, in ranges chosen to reach the solvers' different
// branches. The originals are only pointed to, so they must outlive the row.
Row RandomRow(std::mt19937& random, btRigidBody* originalA, btRigidBody* originalB) {
  Row row;
  RandomBody(random, row.a, originalA);
  RandomBody(random, row.b, originalB);
  btSolverConstraint& c = row.c;
  c.m_contactNormal1 = RandomVector(random, 1.0f).normalized();
  c.m_contactNormal2 = -c.m_contactNormal1;
  c.m_relpos1CrossNormal = RandomVector(random, 0.5f);
  c.m_relpos2CrossNormal = RandomVector(random, 0.5f);
  c.m_angularComponentA = RandomVector(random, 0.3f);
  c.m_angularComponentB = RandomVector(random, 0.3f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  c.m_jacDiagABInv = 0.5f + 40.0f * unit(random);
  c.m_rhs = 20.0f * (unit(random) - 0.5f);
  c.m_cfm = 0.01f * unit(random);
  // Runs from -1.5 to 3.5 while the limits lie within -3 and 3, so some rows already start outside
  // their limits.
  c.m_appliedImpulse = 5.0f * (unit(random) - 0.3f);
  c.m_appliedPushImpulse = 2.0f * (unit(random) - 0.3f);
  // One row in four has no penetration to correct, the case in which the split solver must leave
  // everything as it is.
  c.m_rhsPenetration = random() % 4 == 0 ? 0.0f : 3.0f * (unit(random) - 0.4f);
  // The lower limit is never above zero and the upper never below it, so the two cannot cross.
  c.m_lowerLimit = -3.0f * unit(random);
  c.m_upperLimit = 3.0f * unit(random);
  return row;
}

// The tolerance is absolute near zero and relative for large values: 1e-4 for an expected 0, 4e-4
// for an expected 3. The unused fourth component is not compared.
void ExpectSameVector(const btVector3& got, const btVector3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-4f * (1.0f + std::abs(expected[i])));
}

// Takes the row by value because both solvers write into the bodies and the constraint; the
// caller's row stays fresh for the next pair.
void ExpectSameSolve(btSingleConstraintRowSolver bullets, btSingleConstraintRowSolver ours, Row row) {
  Row theirs = row;
  const btScalar expected = bullets(theirs.a, theirs.b, theirs.c);
  const btScalar got = ours(row.a, row.b, row.c);
  EXPECT_NEAR(got, expected, 1e-3f * (1.0f + std::abs(expected)));
  EXPECT_NEAR(row.c.m_appliedImpulse, theirs.c.m_appliedImpulse, 1e-4f * (1.0f + std::abs(theirs.c.m_appliedImpulse)));
  EXPECT_NEAR(row.c.m_appliedPushImpulse, theirs.c.m_appliedPushImpulse,
              1e-4f * (1.0f + std::abs(theirs.c.m_appliedPushImpulse)));
  // Both kinds of velocity are compared for every solver, so one that writes to the push
  // velocities instead of the delta velocities, or the reverse, is caught.
  ExpectSameVector(row.a.m_pushVelocity, theirs.a.m_pushVelocity);
  ExpectSameVector(row.a.m_turnVelocity, theirs.a.m_turnVelocity);
  ExpectSameVector(row.b.m_pushVelocity, theirs.b.m_pushVelocity);
  ExpectSameVector(row.b.m_turnVelocity, theirs.b.m_turnVelocity);
  ExpectSameVector(row.a.m_deltaLinearVelocity, theirs.a.m_deltaLinearVelocity);
  ExpectSameVector(row.a.m_deltaAngularVelocity, theirs.a.m_deltaAngularVelocity);
  ExpectSameVector(row.b.m_deltaLinearVelocity, theirs.b.m_deltaLinearVelocity);
  ExpectSameVector(row.b.m_deltaAngularVelocity, theirs.b.m_deltaAngularVelocity);
}

// Bullet's own scalar split impulse, which it has no getter for.
struct BulletsSolver : btSequentialImpulseConstraintSolver {
  // Passing false selects the scalar functions, so the reference does not itself come from
  // Bullet's vector code.
  BulletsSolver() { setupSolverFunctions(false); }
  btSingleConstraintRowSolver splitPenetration() const { return m_resolveSplitPenetrationImpulse; }
};

// The shape is declared before the bodies because they keep a pointer to it: it is built first and
// destroyed last.
class SimdRowSolversTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A null generic solver is taken to mean that none of the three exists here, so the tests call
    // the others without asking.
    if (engine::SimdRowSolverGeneric() == nullptr) GTEST_SKIP() << "no vector instructions on this machine";
  }
  BulletsSolver solver_;
  btSphereShape shape_{0.5f};
  // These bodies are not stepped; their addresses serve as the non-null originals that mark a
  // solver body as movable.
  btRigidBody bodyA_{1.0f, nullptr, &shape_};
  btRigidBody bodyB_{1.0f, nullptr, &shape_};
};

// Runs each random row through three pairs of solvers. The fixed seed repeats the generator's
// sequence, and the trace names the row that fails.
TEST_F(SimdRowSolversTest, ThousandsOfRowsSolveAsBulletSolvesThem) {
  std::mt19937 random(7);
  int clampedLow = 0;
  int clampedHigh = 0;
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    // Every fourth row pushes against the fixed body.
    const Row row = RandomRow(random, &bodyA_, i % 4 == 0 ? nullptr : &bodyB_);
    ExpectSameSolve(solver_.getScalarConstraintRowSolverGeneric(), engine::SimdRowSolverGeneric(), row);
    ExpectSameSolve(solver_.getScalarConstraintRowSolverLowerLimit(), engine::SimdRowSolverLowerLimit(), row);
    ExpectSameSolve(solver_.splitPenetration(), engine::SimdSplitPenetrationSolver(), row);
    // Solved on a copy, as the solver overwrites the applied impulse.
    Row probe = row;
    solver_.getScalarConstraintRowSolverGeneric()(probe.a, probe.b, probe.c);
    // Exact comparison works because a clamped solve stores the limit itself as the applied
    // impulse.
    clampedLow += probe.c.m_appliedImpulse == row.c.m_lowerLimit;
    clampedHigh += probe.c.m_appliedImpulse == row.c.m_upperLimit;
    // Stops at the first bad row instead of reporting thousands.
    if (HasFailure()) return;
  }
  // The cases cover both limits, not only the free middle.
  EXPECT_GT(clampedLow, 100);
  EXPECT_GT(clampedHigh, 100);
}

// Zero inverse mass cancels only the linear change. The angular change comes from
// m_angularComponentA, which is random here, so the solver has to hold it back by other means.
TEST_F(SimdRowSolversTest, TheFixedBodyIsNeverMoved) {
  std::mt19937 random(11);
  Row row = RandomRow(random, nullptr, &bodyB_);
  const btVector3 linear = row.a.m_deltaLinearVelocity;
  const btVector3 angular = row.a.m_deltaAngularVelocity;
  engine::SimdRowSolverGeneric()(row.a, row.b, row.c);
  EXPECT_EQ(row.a.m_deltaLinearVelocity, linear);
  EXPECT_EQ(row.a.m_deltaAngularVelocity, angular);
}

// In a world that steps, the solver keeps them through its first solve.
TEST_F(SimdRowSolversTest, AWorldsSolverSolvesWithThemThroughItsSteps) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  engine::SimdImpulseSolver solver;
  // The world keeps pointers to the four objects above, so they are declared first and outlive it.
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  btBoxShape groundShape(btVector3(10, 1, 10));
  btRigidBody ground(0.0f, nullptr, &groundShape);
  // The box has a half height of 1 and its centre at y = -1, which puts its top at 0.
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
  btRigidBody ball(1.0f, nullptr, &shape_, btVector3(0.1f, 0.1f, 0.1f));
  // With a radius of 0.5 the ball starts 5 cm deep in the ground, so there is contact and
  // penetration to solve from the start.
  ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)));
  world.addRigidBody(&ground);
  world.addRigidBody(&ball);
  // Zero substeps makes Bullet advance by exactly the time given, one 0.02 s step per call.
  for (int i = 0; i < 10; ++i) world.stepSimulation(0.02f, 0);
  EXPECT_EQ(solver.getActiveConstraintRowSolverGeneric(), engine::SimdRowSolverGeneric());
  EXPECT_EQ(solver.getActiveConstraintRowSolverLowerLimit(), engine::SimdRowSolverLowerLimit());
  EXPECT_EQ(solver.activeSplitPenetrationSolver(), engine::SimdSplitPenetrationSolver());
  EXPECT_NEAR(ball.getWorldTransform().getOrigin().y(), 0.5f, 0.02f);  // resting on the ground
  // The bodies are destroyed before the world, which was declared earlier, so they must leave it
  // first or its destructor would reach for dead objects.
  world.removeRigidBody(&ball);
  world.removeRigidBody(&ground);
}

}  // namespace
