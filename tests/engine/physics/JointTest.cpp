#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Vector3;

float AngleDegrees(const Vector3& a, const Vector3& b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(PhysicsTest, ChainOfCharacterJointsStaysWithinItsLimits) {
  constexpr int kLinks = 4;
  constexpr float kSwing = 30.0f;
  std::vector<engine::GameObject*> links;
  for (int i = 0; i < kLinks; ++i) {
    engine::GameObject* link = engine::GameObject::Create("Link" + std::to_string(i));
    // Hanging straight down from (0, 10, 0), each link one metre long.
    link->transform().SetPosition({0, 9.5f - static_cast<float>(i), 0});
    auto* capsule = link->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.15f);
    capsule->SetHeight(0.9f);
    link->AddComponent<engine::Rigidbody>()->SetMass(2.0f);
    auto* joint = link->AddComponent<engine::CharacterJoint>();
    joint->SetAnchor({0, 0.5f, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({1, 0, 0});
    joint->SetSwingLimits(kSwing, kSwing);
    joint->SetTwistLimits(-10.0f, 10.0f);
    if (i > 0) joint->SetConnectedBody(links.back()->GetComponent<engine::Rigidbody>());
    links.push_back(link);
  }
  engine::Random::Seed(3);
  float worst = 0.0f;
  for (int step = 0; step < 400; ++step) {
    if (step % 20 == 0) {
      links.back()->GetComponent<engine::Rigidbody>()->AddForce(
          {engine::Random::Range(-8.0f, 8.0f), 0, engine::Random::Range(-8.0f, 8.0f)}, engine::ForceMode::Impulse);
    }
    Step();
    Vector3 above(0, 1, 0);
    for (engine::GameObject* link : links) {
      const Vector3 up = link->transform().up();
      worst = std::max(worst, AngleDegrees(above, up));
      above = up;
    }
  }
  // The solver lets a limit give by a few degrees under kicks.
  EXPECT_LT(worst, kSwing + 5.0f);
  // The kicks did swing the chain close to the limit, and it held together.
  EXPECT_GT(worst, kSwing * 0.5f);
  EXPECT_LT(glm::length(links[0]->transform().TransformPoint({0, 0.5f, 0}) - Vector3(0, 10, 0)), 0.05f);
  for (int i = 1; i < kLinks; ++i) {
    const Vector3 top = links[static_cast<std::size_t>(i)]->transform().TransformPoint({0, 0.5f, 0});
    const Vector3 bottom = links[static_cast<std::size_t>(i) - 1]->transform().TransformPoint({0, -0.5f, 0});
    EXPECT_LT(glm::length(top - bottom), 0.05f) << "link " << i;
  }
}

struct TwistCase {
  float low;
  float high;
};

class TwistLimitTest : public PhysicsTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(TwistLimitTest, TwistStopsAtTheLowAndTheHighLimit) {
  // A disc held at its centre, free only to turn about the vertical axis.
  engine::GameObject* disc = MakeBox("Disc", {0, 5, 0}, {1, 0.2f, 1}, 1.0f);
  auto* rb = disc->GetComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  auto* joint = disc->AddComponent<engine::CharacterJoint>();
  joint->SetAxis({0, 1, 0});
  joint->SetSwingAxis({1, 0, 0});
  joint->SetSwingLimits(1.0f, 1.0f);
  joint->SetTwistLimits(GetParam().low, GetParam().high);
  auto turned = [&] {
    const engine::Quaternion q = disc->transform().rotation();
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
  };
  for (float spin : {2.0f, -2.0f}) {
    for (int i = 0; i < 60; ++i) {
      rb->SetAngularVelocity({0, spin, 0});
      Step();
    }
    EXPECT_NEAR(turned(), spin > 0 ? GetParam().high : GetParam().low, 3.0f) << "spin " << spin;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, TwistLimitTest, ::testing::Values(TwistCase{0.0f, 60.0f}, TwistCase{-45.0f, 10.0f}));

struct BreakCase {
  float breakForce;
  bool breaks;
};

class FixedJointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FixedJointBreakTest, BreaksAboveItsBreakForceAndNotBelow) {
  // A 10 kg weight hangs from the world: the joint carries 98.1 N.
  engine::GameObject* weight = MakeBox("Weight", {0, 5, 0}, Vector3(0.5f), 10.0f);
  auto* joint = weight->AddComponent<engine::FixedJoint>();
  joint->SetBreakForce(GetParam().breakForce);
  Step(30);
  EXPECT_EQ(weight->GetComponent<engine::FixedJoint>() == nullptr, GetParam().breaks);
  if (GetParam().breaks) {
    EXPECT_LT(weight->transform().position().y, 4.0f);
  } else {
    EXPECT_NEAR(weight->transform().position().y, 5.0f, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Forces, FixedJointBreakTest,
                         ::testing::Values(BreakCase{50.0f, true}, BreakCase{90.0f, true}, BreakCase{110.0f, false},
                                           BreakCase{engine::Physics::kInfinity, false}));

TEST_F(PhysicsTest, FixedJointHoldsTwoBodiesTogether) {
  engine::GameObject* a = MakeBox("A", {0, 5, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* b = MakeBox("B", {1, 5, 0}, Vector3(1.0f), 1.0f);
  b->AddComponent<engine::FixedJoint>()->SetConnectedBody(a->GetComponent<engine::Rigidbody>());
  a->GetComponent<engine::Rigidbody>()->AddForce({0, 0, 5}, engine::ForceMode::Impulse);
  Step(30);
  EXPECT_NEAR(glm::length(b->transform().position() - a->transform().position()), 1.0f, 0.02f);
  EXPECT_LT(a->transform().position().y, 4.0f);
  EXPECT_GT(a->transform().position().z, 1.0f);
}

// Two overlapping boxes held by a joint that keeps them from colliding: the
// broadphase hands their pair on only while no such joint holds them.
TEST_F(PhysicsTest, JointedBodiesThatNeverCollideLeaveThePairCache) {
  engine::GameObject* a = MakeBox("A", {0, 10, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* b = MakeBox("B", {0, 10.8f, 0}, Vector3(1.0f), 1.0f);
  for (engine::GameObject* go : {a, b}) go->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  Step();
  const auto pairs = [] { return engine::Physics::World().stats().overlappingPairs; };
  ASSERT_EQ(pairs(), 1);
  auto* joint = b->AddComponent<engine::FixedJoint>();
  joint->SetConnectedBody(a->GetComponent<engine::Rigidbody>());
  Step();
  EXPECT_EQ(pairs(), 0);
  joint->SetEnableCollision(true);
  Step();
  EXPECT_EQ(pairs(), 1);
  joint->SetEnableCollision(false);
  Step();
  EXPECT_EQ(pairs(), 0);
  engine::Destroy(joint);
  Step();
  EXPECT_EQ(pairs(), 1);
}

}  // namespace
}  // namespace phystest
