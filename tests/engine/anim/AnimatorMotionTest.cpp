/*
 * Tests what a playing animator does to the world: bone poses, root motion, events, curves and
 * layers. Three inline controllers serve the tests, each small enough for the expected numbers to
 * be worked out by hand. A test makes the body and animator, sets parameters, steps the runtime
 * and reads the bones or counters. Sixty steps make one second, so step counts stand for clip
 * times, and clips start again after their one second.
 */
#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;
using engine::HumanBodyBones;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

// Records the root motion it is handed.
class RootMotionProbe : public engine::Component {
public:
  void OnAnimatorMove() override {
    // Counted apart from the sum, so that a frame with no motion still shows that the callback
    // ran.
    ++calls;
    // deltaPosition covers one step only, so it has to be added up here to give a distance.
    last = GetComponent<engine::Animator>()->deltaPosition();
    total += last;
  }
  int calls = 0;
  Vector3 last{0.0f};
  Vector3 total{0.0f};
};

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // The product is the turn that leads from a to b. Normalizing it keeps rounding errors out of
  // the angle.
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// Walk (root motion 2 m/s) blends with a still pose by "Forward"; the arm
// swings about z by 0 or 90 degrees across the blend.
const char* kLocomotion = R"({
  "clips": [
    { "name": "Still", "length": 1.0, "bones": { "RightUpperArm": { "rot": [[0, 0, 0, 0]] } } },
    { "name": "Walk", "length": 1.0, "rootVelocity": [0, 0, 2],
      "bones": { "RightUpperArm": { "rot": [[0, 0, 0, 90]] }, "Hips": { "pos": [[0, 0, -0.2, 0]] } } }
  ],
  "parameters": [ { "name": "Forward", "type": "float" } ],
  "layers": [ { "name": "Base", "default": "Grounded", "states": [
    { "name": "Grounded", "motion": { "blend": "Forward", "children": [
      { "threshold": 0, "motion": "Still" }, { "threshold": 1, "motion": "Walk" } ] } } ] } ]
})";

TEST_F(AnimatorTest, BonesAreFoundByTheirNames) {
  engine::Animator* a = MakeAnimator(kLocomotion);
  ASSERT_NE(a->GetBoneTransform(HumanBodyBones::RightHand), nullptr);
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightHand)->gameObject().name(), "RightHand");
  // MakeBody creates no head, and a bone that is absent gives null, not an error.
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST_F(AnimatorTest, ClipPosesBonesFromTheirRestPose) {
  engine::Animator* a = MakeAnimator(kLocomotion);
  // At 1 the blend is all Walk, so its keys appear undiluted.
  a->SetFloat("Forward", 1.0f);
  Step();
  engine::Transform* arm = a->GetBoneTransform(HumanBodyBones::RightUpperArm);
  engine::Transform* hips = a->GetBoneTransform(HumanBodyBones::Hips);
  EXPECT_NEAR(AngleBetween(arm->localRotation(), engine::EulerDegrees({0, 0, 90})), 0.0f, 0.1f);
  // Position keys are offsets from the rest pose: the hips rest at 1.0 and the key is -0.2, which
  // gives 0.8.
  EXPECT_NEAR(hips->localPosition().y, 0.8f, 1e-5f);
  EXPECT_NEAR(arm->localPosition().x, 0.2f, 1e-5f);  // position not keyed: rest kept
}

TEST_F(AnimatorTest, BlendMixesChildrenByTheParameter) {
  engine::Animator* a = MakeAnimator(kLocomotion);
  a->SetFloat("Forward", 0.5f);
  Step();
  engine::Transform* arm = a->GetBoneTransform(HumanBodyBones::RightUpperArm);
  EXPECT_NEAR(AngleBetween(arm->localRotation(), engine::EulerDegrees({0, 0, 45})), 0.0f, 0.1f);
  // Still does not key the hips and so counts as the rest pose: halfway between 1.0 and 0.8 is
  // 0.9.
  EXPECT_NEAR(a->GetBoneTransform(HumanBodyBones::Hips)->localPosition().y, 0.9f, 1e-5f);
}

struct RootCase {
  // The blend parameter: the share of Walk in the mix.
  float forward;
  // The animator's playback rate, which scales the root motion too.
  float speed;
  // The expected speed along world x: 2 m/s times forward times speed.
  float metresPerSecond;
};

class RootMotion : public AnimatorTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootMotion, ReachesOnAnimatorMoveInWorldSpace) {
  const RootCase c = GetParam();
  engine::Animator* a = MakeAnimator(kLocomotion);
  RootMotionProbe* probe = body_->AddComponent<RootMotionProbe>();
  // The clip moves along local z. With this turn, motion handed over in local space would show up
  // in total.z, which must stay 0.
  body_->transform().SetRotation(engine::EulerDegrees({0, 90, 0}));  // local forward is world +x
  a->SetFloat("Forward", c.forward);
  a->speed = c.speed;
  Step(60);
  // The callback comes on every step, also in the case where the motion is zero.
  EXPECT_EQ(probe->calls, 60);
  // Sixty steps last one second, so the summed distance in metres equals the speed.
  EXPECT_NEAR(probe->total.x, c.metresPerSecond, 1e-3f);
  EXPECT_NEAR(probe->total.z, 0.0f, 1e-4f);
  EXPECT_NEAR(probe->last.x, c.metresPerSecond / 60.0f, 1e-4f);
  // The animator hands the motion over; it does not move the body itself.
  EXPECT_NEAR(body_->transform().position().x, 0.0f, 1e-6f);
}

// Half a blend gives 0.5 * 2 = 1 m/s, none gives 0, and playing at 1.5 times the speed gives 3
// m/s.
INSTANTIATE_TEST_SUITE_P(Cases, RootMotion,
                         ::testing::Values(RootCase{1.0f, 1.0f, 2.0f}, RootCase{0.5f, 1.0f, 1.0f},
                                           RootCase{0.0f, 1.0f, 0.0f}, RootCase{1.0f, 1.5f, 3.0f}));

// The events are listed out of time order on purpose of neither test's counts: "Start" at 0 comes
// second in the list but first in the clip. The curve rises to 1 at the middle of the clip and
// falls back to 0, and Rest has neither events nor curves.
const char* kEvents = R"({
  "clips": [
    { "name": "Punch", "length": 1.0, "events": [ { "at": 0.5, "function": "MakeUdar" }, { "at": 0, "function": "Start" } ],
      "curves": { "KickHand": [[0, 0], [0.5, 1], [1, 0]] } },
    { "name": "Rest", "length": 1.0 }
  ],
  "parameters": [ { "name": "KickHand", "type": "float" }, { "name": "Stop", "type": "bool" } ],
  "layers": [ { "name": "Base", "default": "Punching",
    "states": [ { "name": "Punching", "motion": "Punch" }, { "name": "Resting", "motion": "Rest" } ],
    "transitions": [ { "from": "Punching", "to": "Resting", "conditions": [{ "parameter": "Stop" }], "duration": 0 } ] } ]
})";

TEST_F(AnimatorTest, EventFiresOnceEachTimeTheClipPassesItsTime) {
  engine::Animator* a = MakeAnimator(kEvents);
  int hits = 0;
  int starts = 0;
  std::vector<float> times;
  engine::Subscription s1 = a->AddEventHandler("MakeUdar", [&] {
    ++hits;
    // normalizedTime keeps counting over the loops, so the second pass reads about 1.5 and not
    // 0.5.
    times.push_back(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
  });
  engine::Subscription s2 = a->AddEventHandler("Start", [&] { ++starts; });
  Step(144);  // 2.4 s: passes 0.5 and 1.5
  EXPECT_EQ(hits, 2);
  ASSERT_EQ(times.size(), 2u);
  // An event fires in the step that crosses its time, so it may be late by up to one frame.
  EXPECT_NEAR(times[0], 0.5f, 1.0f / 60.0f);
  EXPECT_NEAR(times[1], 1.5f, 1.0f / 60.0f);
  EXPECT_EQ(starts, 3);  // on entry, then at 1.0 and 2.0
}

TEST_F(AnimatorTest, EventHandlerEndsWithItsSubscription) {
  engine::Animator* a = MakeAnimator(kEvents);
  int hits = 0;
  {
    engine::Subscription s = a->AddEventHandler("MakeUdar", [&] { ++hits; });
    // 40 steps reach 0.67 s, past the first hit at 0.5. The subscription ends with this block.
    Step(40);
  }
  // Up to 1.67 s the clip passes 1.5 with no handler left, so hits stays at 1. "Start" has had no
  // handler from the beginning and fires at 0 and 1.0, yet it adds only one of the two warnings.
  Step(60);
  EXPECT_EQ(hits, 1);
  // Each unheard event is reported once, however often it fires.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log_.Contains("Animator on 'Body': no handler for animation event 'Start'"));
  EXPECT_TRUE(log_.Contains("Animator on 'Body': no handler for animation event 'MakeUdar'"));
}

TEST_F(AnimatorTest, HandlerMayDestroyTheCharacter) {
  engine::Animator* a = MakeAnimator(kEvents);
  body_->AddComponent<RootMotionProbe>();
  // "Start" lies at time 0, so the body is destroyed from inside the animator's own event call as
  // soon as the clip begins.
  engine::Subscription s = a->AddEventHandler("Start", [&] { engine::Destroy(body_); });
  engine::Subscription s2 = a->AddEventHandler("MakeUdar", [&] { ADD_FAILURE() << "a destroyed animator fired"; });
  // One second passes the 0.5 mark, where "MakeUdar" would fire if the animator were still
  // running.
  Step(60);
  EXPECT_EQ(engine::GameObject::Find("Body"), nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, CurveDrivesItsParameterOnlyWhileItsClipPlays) {
  engine::Animator* a = MakeAnimator(kEvents);
  Step(15);  // 0.25 s into the 1 s clip: halfway up the ramp
  EXPECT_NEAR(a->GetFloat("KickHand"), 0.5f, 0.02f);
  // 30 steps in all reach 0.5 s, the top of the curve.
  Step(15);
  EXPECT_NEAR(a->GetFloat("KickHand"), 1.0f, 0.02f);
  a->SetBool("Stop", true);
  // The switch to Resting takes no time, and its clip has no such curve, so the parameter drops to
  // 0 instead of keeping its last value.
  Step();
  EXPECT_FLOAT_EQ(a->GetFloat("KickHand"), 0.0f);
}

// The base layer turns arm and leg about z; an upper-body layer masked to
// the arm lifts it about x. The leg keeps the base pose.
const char* kLayers = R"({
  "clips": [
    { "name": "Base", "length": 1.0, "bones": { "RightUpperArm": { "rot": [[0, 0, 0, 30]] }, "LeftUpperLeg": { "rot": [[0, 0, 0, 30]] } } },
    { "name": "Aim", "length": 1.0, "bones": { "RightUpperArm": { "rot": [[0, -90, 0, 0]] }, "LeftUpperLeg": { "rot": [[0, -90, 0, 0]] } } }
  ],
  "parameters": [ { "name": "Armed", "type": "bool" } ],
  "layers": [
    { "name": "Base", "states": [ { "name": "Stand", "motion": "Base" } ] },
    { "name": "Upper", "mask": ["RightUpperArm"], "default": "None",
      "states": [ { "name": "None" }, { "name": "Aim", "motion": "Aim" } ],
      "transitions": [ { "from": "None", "to": "Aim", "conditions": [{ "parameter": "Armed" }], "duration": 0 } ] } ]
})";

TEST_F(AnimatorTest, OverrideLayerMovesOnlyItsMaskedBonesAndOnlyWhilePlaying) {
  engine::Animator* a = MakeAnimator(kLayers);
  engine::Transform* arm = a->GetBoneTransform(HumanBodyBones::RightUpperArm);
  engine::Transform* leg = a->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
  // The upper layer is still in "None", which has no motion, so the base pose shows through even
  // at the masked arm.
  Step();
  EXPECT_NEAR(AngleBetween(arm->localRotation(), engine::EulerDegrees({0, 0, 30})), 0.0f, 0.1f);
  a->SetBool("Armed", true);
  Step();
  EXPECT_NEAR(AngleBetween(arm->localRotation(), engine::EulerDegrees({-90, 0, 0})), 0.0f, 0.1f);
  // Aim keys the leg as well; only the mask keeps that turn away from it.
  EXPECT_NEAR(AngleBetween(leg->localRotation(), engine::EulerDegrees({0, 0, 30})), 0.0f, 0.1f);
  // Half weight should put the arm midway between the base and the aim pose. These lie about 94
  // degrees apart, so it should be about 47 from each.
  a->SetLayerWeight(1, 0.5f);
  Step();
  const float fromBase = AngleBetween(arm->localRotation(), engine::EulerDegrees({0, 0, 30}));
  // Rules out that the two distances agree merely because both are near 0.
  EXPECT_GT(fromBase, 10.0f);
  EXPECT_NEAR(fromBase, AngleBetween(arm->localRotation(), engine::EulerDegrees({-90, 0, 0})), 0.5f);
}

// The animator keeps its bones' transforms between steps; a bone that goes
// must never be written again, even once its memory holds another object.
TEST_F(AnimatorTest, DestroyedBoneIsNoLongerPosedAndItsMemoryIsLeftAlone) {
  engine::Animator* a = MakeAnimator(kLocomotion);
  a->SetFloat("Forward", 1.0f);
  Step();
  engine::Transform* hips = a->GetBoneTransform(HumanBodyBones::Hips);
  // The hand is a child of the arm and goes with it, so two bones vanish at once.
  engine::Destroy(&a->GetBoneTransform(HumanBodyBones::RightUpperArm)->gameObject());
  Step();  // the arm and its hand are reclaimed at the end of this frame
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightUpperArm), nullptr);
  EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::RightHand), nullptr);

  // New objects may take the freed blocks over.
  std::vector<engine::GameObject*> others;
  for (int i = 0; i < 4; ++i) others.push_back(engine::GameObject::Create("Other"));
  // Moves the hips off their pose, so that 0.8 at the end proves they were written again after the
  // arm was gone.
  hips->SetLocalPosition({0.0f, 5.0f, 0.0f});
  Step(3);
  for (engine::GameObject* other : others) {
    // A stale write would show here: Walk turns the arm by 90 degrees, while a new object has no
    // turn.
    EXPECT_EQ(other->transform().localRotation(), engine::kIdentityRotation);
    EXPECT_EQ(other->transform().localPosition(), Vector3(0.0f));
  }
  EXPECT_NEAR(hips->localPosition().y, 0.8f, 1e-5f);  // the remaining bones still play
}

}  // namespace
