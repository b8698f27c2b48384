// Bodies whose one collider sits off their origin, and when bodies sleep.

#include <limits>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Rigidbody;
using engine::Vector3;

// A capsule standing 1 m above its object's origin, as a character's.
engine::GameObject* MakeCharacterCapsule(const Vector3& position) {
  engine::GameObject* go = engine::GameObject::Create("Walker");
  go->transform().SetPosition(position);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(2.0f);
  capsule->SetRadius(0.3f);
  capsule->SetCenter({0, 1, 0});
  go->AddComponent<Rigidbody>()->SetMass(70.0f);
  return go;
}

TEST_F(PhysicsTest, BodyFreeToTurnHasItsCentreOfMassAtItsColliderAndKeepsItsOrigin) {
  engine::GameObject* go = MakeCharacterCapsule({2, 20, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Step();
  EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vector3(2, 21, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rb->position(), Vector3(2, 20, 0)), 0.0f, 1e-4f);
  // Moving the transform moves the body with the same offset.
  go->transform().SetPosition({5, 20, 0});
  Step();
  EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vector3(5, 21, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(go->transform().position(), Vector3(5, 20, 0)), 0.0f, 1e-4f);
  // Frozen, it turns no more and keeps its centre at its origin.
  rb->SetFreezeRotation(true);
  Step();
  EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vector3(5, 20, 0)), 0.0f, 1e-4f);
}

// A walker frozen about every axis: its shape stands where its collider
// is, also leaning, and it lands on its feet.
TEST_F(PhysicsTest, FrozenBodyCollidesWhereItsColliderIsAndKeepsItsOrigin) {
  MakeGround();
  engine::GameObject* go = MakeCharacterCapsule({0, 3, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  Step(100);
  EXPECT_NEAR(go->transform().position().y, 0.0f, 0.02f);
  EXPECT_NEAR(std::abs(go->transform().rotation().w), 1.0f, 1e-6f);
  EXPECT_EQ(rb->worldCenterOfMass(), rb->position());

  // Leaning 30 degrees towards -x about its feet, gravity off: a ray 1 m
  // up meets the tilted capsule, not an upright one (which it meets at -0.3).
  rb->SetUseGravity(false);
  go->transform().SetPositionAndRotation({0, 0.5f, 0}, glm::angleAxis(glm::radians(30.0f), Vector3(0, 0, 1)));
  Step();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({-5, 1.5f, 0}, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.x, -0.577f - 0.346f, 0.01f);
  EXPECT_NEAR(glm::distance(go->transform().position(), Vector3(0, 0.5f, 0)), 0.0f, 1e-5f);
}

// Frozen about one axis only, a body still turns about its origin, not
// about its collider's centre.
TEST_F(PhysicsTest, BodyFrozenAboutOneAxisTurnsAboutItsOrigin) {
  engine::GameObject* go = MakeCharacterCapsule({0, 20, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetConstraints(engine::RigidbodyConstraints::kFreezeRotationY);
  Step();
  rb->SetAngularVelocity({0, 0, 2});
  Step(10);
  EXPECT_NEAR(glm::distance(go->transform().position(), Vector3(0, 20, 0)), 0.0f, 1e-4f);
  EXPECT_GT(std::abs(go->transform().rotation().z), 0.1f);
}

TEST_F(PhysicsTest, FallingCapsuleFreeToTurnLandsWhereItsColliderIs) {
  MakeGround();
  engine::GameObject* go = MakeCharacterCapsule({0, 3, 0});
  go->transform().SetRotation(glm::angleAxis(glm::radians(10.0f), Vector3(0, 0, 1)));
  Step(150);
  // It topples onto its side: the capsule's centre rests one radius up.
  auto* rb = go->GetComponent<Rigidbody>();
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.3f, 0.03f);
  EXPECT_NEAR(glm::distance(go->transform().position(), rb->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), go->transform().position()), 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, PushAtTheCentreOfMassMovesWithoutTurningAndOffItTurns) {
  for (const bool atCentre : {true, false}) {
    engine::GameObject* go = MakeCharacterCapsule({atCentre ? 0.0f : 10.0f, 20, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Step();
    const Vector3 at = atCentre ? rb->worldCenterOfMass() : rb->position();
    rb->AddForceAtPosition({700, 0, 0}, at, engine::ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f) << atCentre;
    if (atCentre) {
      EXPECT_LT(glm::length(rb->angularVelocity()), 1e-4f);
    } else {
      // Pushed at the feet, sideways: it turns about z.
      EXPECT_GT(std::abs(rb->angularVelocity().z), 1.0f);
    }
  }
}

TEST_F(PhysicsTest, PointVelocityTurnsAboutTheCentreOfMass) {
  engine::GameObject* go = MakeCharacterCapsule({0, 20, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Step();
  rb->SetAngularVelocity({0, 0, 2});
  const Vector3 centre = rb->worldCenterOfMass();
  EXPECT_LT(glm::length(rb->GetPointVelocity(centre)), 1e-5f);
  // One metre above the centre, a turn about z moves the point along -x.
  EXPECT_NEAR(rb->GetPointVelocity(centre + Vector3(0, 1, 0)).x, -2.0f, 1e-4f);
}

// A body at rest with another sliding past a hair's breadth away: their
// bounds overlap, they never touch, and the resting one sleeps all the same.
TEST_F(PhysicsTest, RestingBodySleepsBesideOneMovingPastWithoutTouching) {
  MakeGround();
  engine::GameObject* resting = MakeBox("Resting", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* passing = MakeBox("Passing", {1.03f, 1.0f, -2}, {1, 1, 10}, 1.0f);
  auto* mover = passing->GetComponent<Rigidbody>();
  mover->SetUseGravity(false);
  mover->SetConstraints(engine::RigidbodyConstraints::kFreezeRotation);
  for (int i = 0; i < 200; ++i) {
    mover->SetVelocity({0, 0, 1});
    Step();
  }
  // The ground with the resting box, and the two boxes' bounds.
  EXPECT_EQ(engine::Physics::World().stats().overlappingPairs, 2);
  EXPECT_FALSE(mover->IsSleeping());
  EXPECT_TRUE(resting->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_NEAR(resting->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenSomethingRunsIntoIt) {
  MakeGround();
  engine::GameObject* resting = MakeBox("Resting", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  auto* rb = resting->GetComponent<Rigidbody>();
  Step(200);
  ASSERT_TRUE(rb->IsSleeping());
  engine::GameObject* ball = MakeSphere("Ball", {-3, 0.5f, 0}, 0.4f, 5.0f);
  ball->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  Step(40);
  EXPECT_GT(resting->transform().position().x, 0.2f);
}

struct ThresholdCase {
  float linear;
  float angular;
  bool sleeps;
};

class SleepThresholdTest : public PhysicsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// A ball rolling on without losing speed (0.6 m/s, 1.5 rad/s) sleeps only
// if both its speeds are under the thresholds.
TEST_P(SleepThresholdTest, RollingBallSleepsOnlyBelowBothThresholds) {
  MakeGround(200.0f);
  engine::GameObject* ball = MakeSphere("Ball", {0, 0.4f, 0}, 0.4f, 1.0f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetSleepThresholds(GetParam().linear, GetParam().angular);
  rb->SetAngularDrag(0.0f);
  Step();
  rb->SetVelocity({0.6f, 0, 0});
  rb->SetAngularVelocity({0, 0, -1.5f});
  bool slept = false;
  for (int i = 0; i < 200 && !slept; ++i) {
    Step();
    slept = rb->IsSleeping();
  }
  EXPECT_EQ(slept, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SleepThresholdTest,
                         ::testing::Values(ThresholdCase{0.8f, 1.0f, false}, ThresholdCase{0.8f, 2.5f, true},
                                           ThresholdCase{0.4f, 2.5f, false}));

// Two boxes settled on the ground side by side, far apart: each is its own
// island, so each sleeps after its own delay.
TEST_F(PhysicsTest, ABodySleepsAfterItsOwnDelayAtRest) {
  MakeGround();
  Rigidbody* quick = MakeBox("Quick", {-3, 0.5f, 0}, Vector3(1.0f), 1.0f)->GetComponent<Rigidbody>();
  Rigidbody* usual = MakeBox("Usual", {3, 0.5f, 0}, Vector3(1.0f), 1.0f)->GetComponent<Rigidbody>();
  quick->SetSleepDelay(0.4f);
  EXPECT_FLOAT_EQ(usual->sleepDelay(), 2.0f);
  Step(20);
  EXPECT_FALSE(quick->IsSleeping()) << "not yet 0.4 s at rest";
  Step(20);
  EXPECT_TRUE(quick->IsSleeping());
  EXPECT_FALSE(usual->IsSleeping());
  Step(80);
  EXPECT_TRUE(usual->IsSleeping());
}

TEST_F(PhysicsTest, ASleepDelayOfZeroOrLessIsRefused) {
  auto* rb = MakeSphere("Ball", {0, 5, 0}, 0.4f, 1.0f)->GetComponent<Rigidbody>();
  rb->SetSleepDelay(0.5f);
  for (const float bad :
       {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    log_.Clear();
    rb->SetSleepDelay(bad);
    EXPECT_FLOAT_EQ(rb->sleepDelay(), 0.5f) << bad;
    EXPECT_TRUE(log_.Contains("the sleep delay must be above zero seconds")) << bad;
  }
}

TEST_F(PhysicsTest, NegativeSleepThresholdsAreRefused) {
  engine::GameObject* ball = MakeSphere("Ball", {0, 5, 0}, 0.4f, 1.0f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetSleepThresholds(-1.0f, 2.0f);
  EXPECT_FLOAT_EQ(rb->sleepLinearThreshold(), 0.8f);
  EXPECT_FLOAT_EQ(rb->sleepAngularThreshold(), 1.0f);
}

}  // namespace
}  // namespace phystest
