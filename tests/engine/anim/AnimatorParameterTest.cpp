/*
 * Checks how an animator's named parameters are read, written and damped, without stepping the
 * runtime: values change through setter calls alone. Each test builds its own animator from one
 * JSON definition, sets values and reads them back through the getters. The tests for unknown
 * names and non-finite values also read the fixture's captured log, because such calls report
 * there and leave the caller running.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;
using engine::LogLevel;

const char* kParameters = R"({
  "parameters": [
    { "name": "Forward", "type": "float", "default": 0.25 },
    { "name": "Count", "type": "int", "default": 3 },
    { "name": "OnGround", "type": "bool", "default": true },
    { "name": "Go", "type": "trigger" }
  ],
  "layers": [ { "name": "Base", "states": [ { "name": "Still" } ] } ]
})";

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
  engine::Animator* a = MakeAnimator(kParameters);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);
  EXPECT_EQ(a->GetInteger("Count"), 3);
  EXPECT_TRUE(a->GetBool("OnGround"));
  // A trigger has no default in the JSON and starts unset; GetBool reads it just as it reads a
  // bool.
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTest, SettersStoreEachType) {
  engine::Animator* a = MakeAnimator(kParameters);
  a->SetFloat("Forward", -0.5f);
  a->SetInteger("Count", 7);
  a->SetBool("OnGround", false);
  a->SetTrigger("Go");
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), -0.5f);
  EXPECT_EQ(a->GetInteger("Count"), 7);
  EXPECT_FALSE(a->GetBool("OnGround"));
  EXPECT_TRUE(a->GetBool("Go"));
  a->ResetTrigger("Go");
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTest, UnknownParameterReadsZeroAndIsReportedOnce) {
  engine::Animator* a = MakeAnimator(kParameters);
  EXPECT_FALSE(a->HasParameter("Speed"));
  a->SetFloat("Speed", 3.0f);
  a->SetFloat("Speed", 4.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.0f);
  // Two writes and a read of the missing name share one warning, so a mistake repeated on each
  // frame does not flood the log.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Contains("Animator on 'Body': parameter 'Speed' does not exist"));
}

TEST_F(AnimatorTest, NonFiniteValueIsRefused) {
  engine::Animator* a = MakeAnimator(kParameters);
  a->SetFloat("Forward", std::nanf(""));
  a->SetFloat("Forward", INFINITY, 0.1f, 0.02f);
  a->SetFloat("Forward", 1.0f, std::nanf(""), 0.02f);
  // The value and the damp time are both checked, and the default survives. Unlike the missing
  // name, each refusal is logged again: three calls, three lines.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);
  const std::string line = "refused a non-finite animator parameter value for 'Body'";
  EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>(3, line));
}

// A critically damped spring toward 1 covers 1 - (1 + wt) e^-wt of the way,
// w = 2 / dampTime; it never passes the target.
TEST_F(AnimatorTest, DampedFloatFollowsACriticallyDampedSpring) {
  engine::Animator* a = MakeAnimator(kParameters);
  // Starting from 0 makes the value itself the fraction of the way covered.
  a->SetFloat("Forward", 0.0f);
  for (int i = 0; i < 5; ++i) a->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
  // Five steps of 0.02 s make t = 0.1 s, so w = 20 and wt = 2, which gives about 0.594.
  const float expected = 1.0f - 3.0f * std::exp(-2.0f);
  EXPECT_NEAR(a->GetFloat("Forward"), expected, 0.01f);
  float previous = a->GetFloat("Forward");
  for (int i = 0; i < 100; ++i) {
    a->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
    EXPECT_GE(a->GetFloat("Forward"), previous);
    EXPECT_LE(a->GetFloat("Forward"), 1.0f);
    previous = a->GetFloat("Forward");
  }
  EXPECT_NEAR(previous, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, DampingWithoutTimeOrWithoutDampBehavesPlainly) {
  engine::Animator* a = MakeAnimator(kParameters);
  a->SetFloat("Forward", 1.0f, 0.1f, 0.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.25f);  // no time passed
  a->SetFloat("Forward", 1.0f, 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 1.0f);  // no damping asked
}

}  // namespace
