/*
 * Drives small state machines through the runtime and checks which state a layer is in, whether it
 * is fading, and how far its clip has run. Tests set parameters first and then call Step, because
 * conditions are looked at while frames run, not inside the setters. Most tests share one JSON
 * definition whose transitions cover bool, trigger, int and exit-time rules; the layer test brings
 * its own.
 */
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;

// Idle (1 s) and Move (2 s) cross-fade on a bool; Once (0.5 s, no loop)
// starts from any state on a trigger and leaves at its end.
const char* kStates = R"({
  "clips": [
    { "name": "A", "length": 1.0 }, { "name": "B", "length": 2.0 }, { "name": "C", "length": 0.5, "loop": false }
  ],
  "parameters": [
    { "name": "Run", "type": "bool" }, { "name": "Go", "type": "trigger" }, { "name": "Kick", "type": "trigger" },
    { "name": "Gear", "type": "int" }
  ],
  "layers": [ { "name": "Base", "default": "Idle",
    "states": [ { "name": "Idle", "motion": "A" }, { "name": "Move", "motion": "B", "speed": 2 },
                { "name": "Once", "motion": "C" }, { "name": "Geared", "motion": "A" } ],
    "transitions": [
      { "from": "Any", "to": "Once", "conditions": [{ "parameter": "Go", "mode": "If" }], "duration": 0 },
      { "from": "Idle", "to": "Move", "conditions": [{ "parameter": "Run", "mode": "If" }], "duration": 0.1 },
      { "from": "Move", "to": "Idle", "conditions": [{ "parameter": "Run", "mode": "IfNot" }], "duration": 0 },
      { "from": "Move", "to": "Once", "conditions": [{ "parameter": "Kick", "mode": "If" }], "duration": 0 },
      { "from": "Once", "to": "Idle", "hasExitTime": true, "exitTime": 1.0, "duration": 0 },
      { "from": "Idle", "to": "Geared", "conditions": [{ "parameter": "Gear", "mode": "Equals", "threshold": 2 }], "duration": 0 }
    ] } ]
})";

TEST_F(AnimatorTest, BoolStartsACrossFadeThatEndsAfterItsDuration) {
  engine::Animator* a = MakeAnimator(kStates);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetBool("Run", true);
  Step();
  // During the fade the old state is still the current one and the target is the next one; they
  // swap roles only when the fade ends.
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Move"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Step(6);  // 7/60 s > 0.1 s
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItStarts) {
  engine::Animator* a = MakeAnimator(kStates);
  a->SetTrigger("Go");
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Once"));
  // The trigger is cleared by the transition itself, without ResetTrigger. Left set, it could
  // start Once again after the return to Idle.
  EXPECT_FALSE(a->GetBool("Go"));
  Step(30);  // past the 0.5 s clip: its exit time returns to Idle
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  engine::Animator* a = MakeAnimator(kStates);
  a->SetTrigger("Kick");  // only Move listens to it
  Step(5);
  // A trigger that no transition out of the current state uses stays set, however many frames
  // pass.
  EXPECT_TRUE(a->GetBool("Kick"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetBool("Run", true);
  // Eight frames are about 0.133 s, enough for the 0.1 s fade into Move to finish. The waiting
  // Kick then takes Move to Once without a fade.
  Step(8);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Once"));
  EXPECT_FALSE(a->GetBool("Kick"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  engine::Animator* a = MakeAnimator(kStates);
  a->SetTrigger("Go");
  Step(6);
  // Six frames are 0.1 s of a 0.5 s clip, so this is near 0.2. A restart by the second Go would
  // drop the time back towards 0 and fail the comparison below.
  const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  a->SetTrigger("Go");
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Once"));
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

// The expected value is frames / 60 × the speeds / the clip length. For example, 30 frames of the
// 1 s state at animator speed 2 give 0.5 × 2 / 1 = 1.0.
struct TimeCase {
  float animatorSpeed;
  bool move;  // the 2 s state with speed 2, else the 1 s one
  int frames;
  float expected;
};

// Joins the animator fixture with gtest's parameter interface, so each case runs with a fixture of
// its own.
class NormalizedTime : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NormalizedTime, AdvancesByFrameTimeOverLengthTimesSpeeds) {
  const TimeCase c = GetParam();
  engine::Animator* a = MakeAnimator(kStates);
  a->speed = c.animatorSpeed;
  if (c.move) a->Play("Move");
  Step(c.frames);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedTime,
                         ::testing::Values(TimeCase{1.0f, false, 30, 0.5f}, TimeCase{2.0f, false, 30, 1.0f},
                                           TimeCase{1.0f, false, 150, 2.5f},  // the whole part counts loops
                                           TimeCase{1.0f, true, 30, 0.5f}, TimeCase{0.5f, true, 60, 0.5f},
                                           TimeCase{0.0f, false, 30, 0.0f}));

TEST_F(AnimatorTest, IntConditionComparesWholeValues) {
  engine::Animator* a = MakeAnimator(kStates);
  // A value of 1 is below the threshold of 2 and must not pass: Equals is an exact match, not a
  // lower bound.
  a->SetInteger("Gear", 1);
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetInteger("Gear", 2);
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Geared"));
}

TEST_F(AnimatorTest, LayerPlaysAClipOnlyInAStateWithAMotion) {
  engine::Animator* a = MakeAnimator(R"({
    "clips": [ { "name": "Punch", "length": 0.6 } ],
    "parameters": [ { "name": "Attack", "type": "bool" } ],
    "layers": [ { "name": "Base", "states": [ { "name": "Still" } ] },
      { "name": "Top", "default": "Empty", "states": [ { "name": "Empty" }, { "name": "Punch", "motion": "Punch" } ],
        "transitions": [ { "from": "Empty", "to": "Punch", "conditions": [{ "parameter": "Attack" }], "duration": 0.2 } ] } ]
  })");
  Step();
  // The layer is in Empty, which names no motion, so there is no clip to play although the layer
  // itself is running.
  EXPECT_FALSE(a->IsPlayingClip(1));
  a->SetBool("Attack", true);
  Step();
  // One frame is well inside the 0.2 s fade. The condition gives no mode, and a true bool
  // satisfies it.
  EXPECT_TRUE(a->IsInTransition(1));
  EXPECT_TRUE(a->IsPlayingClip(1));  // already while fading in
  EXPECT_EQ(a->GetLayerIndex("Top"), 1);
  // An unknown layer name gives -1, which callers must check before using the result as an index.
  EXPECT_EQ(a->GetLayerIndex("Nope"), -1);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
  engine::Animator* a = MakeAnimator(kStates);
  Step(6);
  const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  a->SetEnabled(false);
  Step(6);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  a->SetEnabled(true);
  Step(6);
  // The time carries on from where it stood. Had enabling restarted the state, six frames would
  // only bring it back to about the same value, not past it.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

}  // namespace
