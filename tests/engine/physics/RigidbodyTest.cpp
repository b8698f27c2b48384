/*
 * Drives rigidbodies through forces, constraints, kinematic switches and direct moves, and checks
 * the motion that follows. Tests set up a body, apply an input, step, and read the result from the
 * body or its transform, which must agree after a step. Expected values follow from the fixed step
 * of 0.02 s. The last two tests cover whole scenes: a pile simulated twice must end identically,
 * and self-collision groups must decide which boxes pass through each other.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

// 200 steps are 4 s, enough to land, settle and fall asleep. The centre then lies half the box's
// height above the ground.
TEST_F(PhysicsTest, BoxDroppedOnPlaneComesToRestOnIt) {
  MakeGround();
  engine::GameObject* box = MakeBox("Box", {0, 3, 0}, Vector3(1.0f), 1.0f);
  Step(200);
  auto* rb = box->GetComponent<Rigidbody>();
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform().position().x, 0.0f, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
}

// The mass and the step length enter only some modes: Force gives 4 / 2 * 0.02 = 0.04,
// Acceleration 4 * 0.02 = 0.08, Impulse 4 / 2 = 2, and VelocityChange the full 4.
struct ForceCase {
  ForceMode mode;
  float expectedDeltaV;  // for a 4 N-like push on a 2 kg body over one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheVelocityChangeOfItsFormula) {
  engine::GameObject* go = MakeSphere("Ball", {0, 10, 0}, 0.5f, 2.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Step();
  // A starting speed of 1 shows that the push adds to the velocity and does not replace it.
  rb->SetVelocity({1, 0, 0});
  rb->AddForce({4, 0, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(rb->velocity().x - 1.0f, GetParam().expectedDeltaV, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
  // Force and acceleration last one step only.
  Step();
  // A Force that carried over would bring the change from 0.04 to 0.08 here. For the two instant
  // modes this checks that the speed is kept.
  EXPECT_NEAR(rb->velocity().x - 1.0f, GetParam().expectedDeltaV, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f / 2.0f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 4.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(PhysicsTest, FrozenRotationStaysFrozenUnderTorque) {
  engine::GameObject* frozen = MakeBox("Frozen", {0, 10, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* halfFrozen = MakeBox("HalfFrozen", {5, 10, 0}, Vector3(1.0f), 1.0f);
  auto* all = frozen->GetComponent<Rigidbody>();
  auto* yOnly = halfFrozen->GetComponent<Rigidbody>();
  all->SetFreezeRotation(true);
  yOnly->SetConstraints(engine::RigidbodyConstraints::kFreezeRotationY);
  // Torque acts for one step only, so it is applied anew before each one.
  for (int i = 0; i < 50; ++i) {
    all->AddTorque({30, 40, 50});
    yOnly->AddTorque({30, 40, 50});
    // A push off the centre turns a body as well: the offset (1, 1, 0) and the force (0, 0, 20)
    // make a torque of (20, -20, 0), which the freeze must also absorb.
    all->AddForceAtPosition({0, 0, 20}, frozen->transform().position() + Vector3(1, 1, 0));
    Step();
  }
  const engine::Quaternion q = frozen->transform().rotation();
  // q and -q are the same rotation, so no rotation means w is 1 or -1.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
  EXPECT_EQ(all->angularVelocity(), Vector3(0.0f));
  // One frozen axis of a spinning body keeps only rounding noise.
  EXPECT_NEAR(yOnly->angularVelocity().y, 0.0f, 1e-4f);
  // Freezing y must leave the other axes free to turn.
  EXPECT_GT(std::abs(yOnly->angularVelocity().x), 1.0f);
}

// The flag is switched on a live body in both directions. While kinematic the crate must hang
// still, and switching back must discard the speed it gained in falling.
TEST_F(PhysicsTest, KinematicBodySwitchedToDynamicFallsAndBackStops) {
  MakeGround();
  engine::GameObject* go = MakeBox("Crate", {0, 5, 0}, Vector3(1.0f), 1.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Step(20);
  EXPECT_FLOAT_EQ(go->transform().position().y, 5.0f);
  rb->SetIsKinematic(false);
  Step(20);
  const float fallen = go->transform().position().y;
  EXPECT_LT(fallen, 4.5f);
  EXPECT_LT(rb->velocity().y, -3.0f);
  rb->SetIsKinematic(true);
  Step(20);
  // Compared with the height at the moment of the switch, so any leftover falling speed would
  // show.
  EXPECT_FLOAT_EQ(go->transform().position().y, fallen);
}

// The pusher covers 60 * 0.05 = 3 units and ends at x = 0, moving at 0.05 / 0.02 = 2.5 m/s. Its
// front face is then at 0.5, so the crate's centre must have been driven to about 1. The crate
// must also take on speed, not merely be shifted out of the overlap.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  engine::GameObject* pusher = MakeBox("Pusher", {-3, 0, 0}, Vector3(1.0f), 1.0f);
  pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
  engine::GameObject* crate = MakeBox("Crate", {0, 0, 0}, Vector3(1.0f), 1.0f);
  // There is no ground in this scene, so gravity would pull the crate out of the pusher's path.
  crate->GetComponent<Rigidbody>()->SetUseGravity(false);
  Step();
  for (int i = 0; i < 60; ++i) {
    pusher->transform().Translate({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->position().x, 0.0f, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 0.9f);
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

// The new position is taken over before the step, and the body then moves on by 1 * 0.02, giving
// 10.02. The jump itself must not turn into velocity.
TEST_F(PhysicsTest, MovingTheTransformMovesTheBody) {
  engine::GameObject* go = MakeSphere("Ball", {0, 0, 0}, 0.5f, 1.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Step();
  go->transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(go->transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

// The move is carried out during the step, so the body reports the speed it implies: 1 unit in
// 0.02 s is 50 m/s.
TEST_F(PhysicsTest, MovePositionOfKinematicBodyArrivesAfterTheStep) {
  engine::GameObject* go = MakeBox("Platform", {0, 0, 0}, Vector3(1.0f), 1.0f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  Step();
  rb->MovePosition({0, 1, 0});
  Step();
  EXPECT_NEAR(go->transform().position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 1.0f / 0.02f, 0.5f);
}

// Builds and runs the pile in a runtime of its own, which is destroyed on return so that the next
// call starts afresh. The positions are copied out because the objects do not outlive it.
std::vector<Vector3> SimulatePile() {
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Pile");
  // Seeded before the first draw, so each call gets the same start positions and the same kicks.
  engine::Random::Seed(7);
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  std::vector<engine::GameObject*> bodies;
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Body");
    // Elements in braces are evaluated left to right, so x is drawn before z on every platform.
    // The spacing of 1.2 in height keeps the unit-sized bodies apart at the start.
    go->transform().SetPosition(
        {engine::Random::Range(-2.0f, 2.0f), 1.0f + 1.2f * static_cast<float>(i), engine::Random::Range(-2.0f, 2.0f)});
    if (i % 2 == 0) {
      go->AddComponent<engine::BoxCollider>();
    } else {
      go->AddComponent<engine::SphereCollider>();
    }
    go->AddComponent<Rigidbody>()->SetMass(1.0f + static_cast<float>(i % 3));
    bodies.push_back(go);
  }
  for (int step = 0; step < 1000; ++step) {
    // step / 100 runs from 0 to 9, so the first ten bodies get one kick each, which also wakes any
    // that have gone to sleep.
    if (step % 100 == 0)
      bodies[static_cast<std::size_t>(step / 100)]->GetComponent<Rigidbody>()->AddForce(
          {engine::Random::Range(-5.0f, 5.0f), 5.0f, 0.0f}, ForceMode::Impulse);
    runtime.Frame(kStep);
  }
  std::vector<Vector3> positions;
  for (engine::GameObject* go : bodies) positions.push_back(go->transform().position());
  return positions;
}

// Positions are compared exactly, without tolerance, since a tiny difference in one step can grow
// over a thousand.
TEST_F(PhysicsTest, SameSceneAndInputsGiveTheSamePositionsAfterAThousandSteps) {
  const std::vector<Vector3> first = SimulatePile();
  const std::vector<Vector3> second = SimulatePile();
  ASSERT_EQ(first.size(), second.size());
  bool moved = false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]) << "body " << i;
    // Every body starts at y = 1 or higher, so one below that proves the simulation ran and two
    // untouched piles did not pass as equal.
    moved = moved || first[i].y < 1.0f;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace phystest

namespace phystest {
namespace {

// A box dropped onto another resting on the ground: with the same group it
// falls through it to the ground, as a ragdoll's limb passes its own body;
// without one, or with another group, it lands on top.
TEST_F(PhysicsTest, BodiesOfOneSelfCollisionGroupPassThroughEachOther) {
  struct Case {
    const char* what;
    int lowerGroup, upperGroup;
    bool passes;
  };
  const Case cases[] = {
      {"no group", 0, 0, false},
      {"one group", 1, 1, true},
      {"two groups", 1, 2, false},
      {"only one in a group", 1, 0, false},
  };
  MakeGround(100.0f);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene and are not cleared away, so they stand 10 apart, at x = -20 to
    // 10, well within the ground's reach of 50 either way.
    const float x = 10.0f * static_cast<float>(n++) - 20.0f;
    const int base = engine::Rigidbody::NewSelfCollisionGroup();
    auto* lower = MakeBox("Lower", {x, 0.5f, 0.0f}, engine::Vector3(1.0f), 1.0f)->GetComponent<engine::Rigidbody>();
    auto* upper = MakeBox("Upper", {x, 2.0f, 0.0f}, engine::Vector3(0.5f), 1.0f)->GetComponent<engine::Rigidbody>();
    // 0 stands for no group and is passed on as it is. Other numbers are offset from a newly
    // issued one, so equal numbers in a row give equal groups.
    lower->SetSelfCollisionGroup(c.lowerGroup == 0 ? 0 : base + c.lowerGroup);
    upper->SetSelfCollisionGroup(c.upperGroup == 0 ? 0 : base + c.upperGroup);
    Step(100);
    // The upper box is 0.5 high: on the ground its centre is at 0.25, on the lower box, whose top
    // is at 1, it is at 1.25.
    EXPECT_NEAR(upper->position().y, c.passes ? 0.25f : 1.25f, 0.05f);
    // The lower box must stay put in each case, even with the upper one lying inside it.
    EXPECT_NEAR(lower->position().y, 0.5f, 0.05f);
  }
}

}  // namespace
}  // namespace phystest
