#include <functional>
#include <glm/gtx/quaternion.hpp>
#include <ostream>
#include <string>

#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;
using engine::HumanBodyBones;
using engine::Quaternion;

// The arm is held at a quarter turn about z on every frame.
const char* kHeldArm = R"({
  "clips": [ { "name": "Hold", "length": 1.0, "bones": { "RightUpperArm": { "rot": [[0, 0, 0, 90]] } } } ],
  "parameters": [],
  "layers": [ { "name": "Base", "states": [ { "name": "Holding", "motion": "Hold" } ] } ]
})";

float DegreesFromZTurn(const Quaternion& q, float zDegrees) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(q) * engine::EulerDegrees({0, 0, zDegrees}))));
}

// A bone is not written again while it still holds its pose (the arm, held
// by a clip; the leg, which no clip moves); whatever moved it since, or a
// new rest pose, must still bring the pose back.
struct HeldPoseCase {
  const char* name;
  std::function<void(engine::Animator&, engine::Transform& arm, engine::Transform& leg)> meanwhile;
  float armDegrees;  // turns about z
  float legDegrees;
};

void PrintTo(const HeldPoseCase& c, std::ostream* os) { *os << c.name; }

class HeldPose : public AnimatorTest, public ::testing::WithParamInterface<HeldPoseCase> {};

TEST_P(HeldPose, IsWrittenAgainOnlyWhenTheBoneNoLongerHoldsIt) {
  engine::Animator* a = MakeAnimator(kHeldArm);
  engine::Transform* arm = a->GetBoneTransform(HumanBodyBones::RightUpperArm);
  engine::Transform* leg = a->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
  Step(3);
  ASSERT_NEAR(DegreesFromZTurn(arm->localRotation(), 90.0f), 0.0f, 0.1f);
  ASSERT_NEAR(DegreesFromZTurn(leg->localRotation(), 0.0f), 0.0f, 0.1f);
  GetParam().meanwhile(*a, *arm, *leg);
  Step();
  EXPECT_NEAR(DegreesFromZTurn(arm->localRotation(), GetParam().armDegrees), 0.0f, 0.1f);
  EXPECT_NEAR(DegreesFromZTurn(leg->localRotation(), GetParam().legDegrees), 0.0f, 0.1f);
}

void TurnBoth(engine::Animator&, engine::Transform& arm, engine::Transform& leg) {
  arm.SetLocalRotation(engine::EulerDegrees({0, 0, 45}));
  leg.SetLocalRotation(engine::EulerDegrees({0, 0, 45}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldPose,
    ::testing::Values(HeldPoseCase{"Untouched", [](engine::Animator&, engine::Transform&, engine::Transform&) {}, 90.0f,
                                   0.0f},
                      HeldPoseCase{"TurnedByOthers", TurnBoth, 90.0f, 0.0f},
                      // The pose held then becomes the rest pose: the clip's turn adds to it.
                      HeldPoseCase{"TurnedThenRebound",
                                   [](engine::Animator& a, engine::Transform& arm, engine::Transform& leg) {
                                     TurnBoth(a, arm, leg);
                                     a.Rebind();
                                   },
                                   135.0f, 45.0f}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
