// Bodies that come to rest in an island that never sleeps (something in it
// keeps moving) rest on their own, and wake when they must.

#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// A ground, a row of three boxes along x touching each other, and a ball
// touching the first box that game code keeps spinning about the vertical:
// the ball never rests, so the island of all four would never sleep.
class RestingTest : public PhysicsTest {
protected:
  RestingTest() {
    MakeGround();
    for (int i = 0; i < 3; ++i) {
      boxes_[i] = MakeBox("Box" + std::to_string(i), {static_cast<float>(i), 0.5f, 0}, Vector3(1.0f), 1.0f);
    }
    spinner_ = MakeSphere("Spinner", {-1.0f, 0.5f, 0}, 0.5f, 1.0f);
  }
  Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
  // Steps with the spinner turning at 1.2 rad/s: its surface slides along
  // the box it touches at 0.6 m/s, below a box's rest speed (0.8 m/s).
  void StepSpinning(int steps) {
    for (int i = 0; i < steps; ++i) {
      if (spinner_ != nullptr) Body(spinner_)->SetAngularVelocity({0, 1.2f, 0});
      Step();
    }
  }
  // Long enough to settle, rest two seconds and give the island its chance.
  void SettleAndRest() { StepSpinning(200); }
  bool AllBoxesRest() {
    for (GameObject* box : boxes_) {
      if (!Body(box)->IsSleeping()) return false;
    }
    return true;
  }

  GameObject* boxes_[3] = {};
  GameObject* spinner_ = nullptr;
};

TEST_F(RestingTest, BodiesAtRestBesideOneThatNeverRestsGoToSleepAndItStaysAwake) {
  StepSpinning(60);
  EXPECT_FALSE(AllBoxesRest()) << "not yet two seconds at rest";
  SettleAndRest();
  EXPECT_TRUE(AllBoxesRest());
  EXPECT_FALSE(Body(spinner_)->IsSleeping());
  // Resting, they stay exactly where they lay.
  const Vector3 where = boxes_[2]->transform().position();
  StepSpinning(50);
  EXPECT_EQ(boxes_[2]->transform().position(), where);
  EXPECT_EQ(Body(boxes_[2])->velocity(), Vector3(0.0f));
}

TEST_F(RestingTest, BallRollingIntoARestingBoxWakesAndPushesIt) {
  SettleAndRest();
  ASSERT_TRUE(AllBoxesRest());
  GameObject* ball = MakeSphere("Ball", {5.0f, 0.3f, 0}, 0.3f, 5.0f);
  Body(ball)->SetVelocity({-4, 0, 0});
  const float before = boxes_[2]->transform().position().x;
  StepSpinning(40);
  EXPECT_LT(boxes_[2]->transform().position().x, before - 0.05f) << "the hit box moved";
}

TEST_F(RestingTest, ForceAndTorqueFromGameCodeActOnARestingBody) {
  SettleAndRest();
  ASSERT_TRUE(AllBoxesRest());
  Rigidbody* last = Body(boxes_[2]);
  last->AddForce({0, 8, 0}, engine::ForceMode::Impulse);
  last->AddTorque({0, 1, 0}, engine::ForceMode::Impulse);
  EXPECT_FALSE(last->IsSleeping());
  StepSpinning(5);
  EXPECT_GT(boxes_[2]->transform().position().y, 0.6f);
  EXPECT_GT(std::abs(last->angularVelocity().y), 0.5f) << "the restored inertia took the torque";
}

TEST_F(RestingTest, WakingOneRestingBodyWakesWhatIsJointedToIt) {
  // The two far boxes are one piece, joined the whole time.
  auto* joint = boxes_[2]->AddComponent<engine::FixedJoint>();
  joint->SetConnectedBody(Body(boxes_[1]));
  SettleAndRest();
  ASSERT_TRUE(AllBoxesRest());
  Body(boxes_[2])->AddForce({0, 0, 6}, engine::ForceMode::Impulse);
  const float before = boxes_[1]->transform().position().z;
  StepSpinning(10);
  EXPECT_FALSE(Body(boxes_[1])->IsSleeping());
  EXPECT_GT(boxes_[1]->transform().position().z, before + 0.05f) << "dragged along, not held by a frozen partner";
}

TEST_F(RestingTest, ABodyRestingOnAnotherFallsWhenItsSupportIsRemoved) {
  GameObject* top = MakeBox("Top", {2.0f, 1.5f, 0}, Vector3(1.0f), 1.0f);
  SettleAndRest();
  ASSERT_TRUE(AllBoxesRest());
  ASSERT_TRUE(Body(top)->IsSleeping());
  engine::Destroy(boxes_[2]);
  boxes_[2] = nullptr;
  StepSpinning(40);
  EXPECT_LT(top->transform().position().y, 0.7f) << "it came down to the ground";
}

TEST_F(RestingTest, AWholeIslandAtRestStillSleepsTheUsualWay) {
  engine::Destroy(spinner_);
  spinner_ = nullptr;
  StepSpinning(150);
  EXPECT_TRUE(AllBoxesRest());
  EXPECT_EQ(engine::Physics::World().stats().restingBodies, 0) << "asleep as one island, none resting alone";
}

TEST_F(RestingTest, ABodyWokenAndRemovedInOneFrameIsForgotten) {
  SettleAndRest();
  ASSERT_TRUE(AllBoxesRest());
  // Every resting body woken by game code, then one of them goes at once.
  for (GameObject* box : boxes_) Body(box)->AddForce({0, 1, 0}, engine::ForceMode::Impulse);
  engine::Destroy(boxes_[1]);
  boxes_[1] = nullptr;
  StepSpinning(60);
  EXPECT_EQ(engine::Physics::World().stats().bodies, 3) << "two boxes and the spinner";
  EXPECT_GT(boxes_[2]->transform().position().y, 0.4f);
}

}  // namespace
}  // namespace phystest

namespace phystest {
namespace {

// A push wakes a resting body once it is faster, along the contact normal,
// than a share of the body's own rest speed: a ragdoll's limb, which rests
// below a faster speed than a crate, shrugs off the slow crawl of the heap
// it lies in, and still wakes when it is really pushed.
TEST_F(PhysicsTest, APushWakesARestingBodyFromAShareOfItsOwnRestSpeed) {
  struct Case {
    const char* what;
    float restSpeed;
    float push;
    bool wakes;
  };
  const Case cases[] = {
      {"a crate pushed at 0.1 m/s", 0.8f, 0.1f, false},
      {"a crate pushed at 0.2 m/s", 0.8f, 0.2f, true},
      {"a limb pushed at 0.2 m/s", 1.6f, 0.2f, false},
      {"a limb pushed at 0.4 m/s", 1.6f, 0.4f, true},
  };
  MakeGround(100.0f);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float z = 5.0f * static_cast<float>(n++) - 10.0f;
    auto* box = MakeBox("Box", {0.0f, 0.5f, z}, Vector3(1.0f), 1.0f)->GetComponent<Rigidbody>();
    box->SetSleepThresholds(c.restSpeed, 1.0f);
    // Spun by game code, it never rests, and keeps the box's island awake.
    auto* spinner = MakeSphere("Spinner", {-1.0f, 0.5f, z}, 0.5f, 1.0f)->GetComponent<Rigidbody>();
    for (int i = 0; i < 200; ++i) {
      spinner->SetAngularVelocity({0, 1.2f, 0});
      Step();
    }
    ASSERT_TRUE(box->IsSleeping());
    for (int i = 0; i < 3; ++i) {
      spinner->SetAngularVelocity({0, 1.2f, 0});
      spinner->SetVelocity({c.push, 0, 0});
      Step();
    }
    EXPECT_EQ(!box->IsSleeping(), c.wakes);
    engine::Destroy(&box->gameObject());
    engine::Destroy(&spinner->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace phystest
