/*
 * Tests AnimatorParameterId, a handle that stands for a parameter name when setting values on an
 * animator. Values are set through ids and read back by name, so an id that reached the wrong
 * parameter would be noticed. Two controllers hold the shared names at different indices, and the
 * tests move a single id between animators and controllers.
 */
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;
using engine::AnimatorParameterId;
using engine::LogLevel;

// OnGround is at index 0 here and at index 2 in the other controller, where index 0 is Forward.
const char* kGroundFirst = R"({
  "parameters": [
    { "name": "OnGround", "type": "bool" },
    { "name": "Forward", "type": "float" },
    { "name": "Jump", "type": "float" }
  ],
  "layers": [ { "name": "Base", "states": [ { "name": "Still" } ] } ]
})";

// The same names at other indices, and one that the first lacks at the
// index OnGround holds there.
const char* kGroundLast = R"({
  "parameters": [
    { "name": "Forward", "type": "float" },
    { "name": "Crouch", "type": "bool" },
    { "name": "OnGround", "type": "bool" }
  ],
  "layers": [ { "name": "Base", "states": [ { "name": "Still" } ] } ]
})";

class AnimatorParameterIdTest : public AnimatorTest {
protected:
  // A body of its own name beside body_, so that warnings can be told apart by animator.
  engine::Animator* MakeSecond(const char* json) {
    engine::Animator* a = animtest::MakeBody("Second")->AddComponent<engine::Animator>();
    a->SetController(animtest::Controller(json));
    return a;
  }
};

TEST_F(AnimatorParameterIdTest, SetsWhatTheNameSets) {
  engine::Animator* byId = MakeAnimator(kGroundFirst);
  engine::Animator* byName = MakeSecond(kGroundFirst);
  AnimatorParameterId forward("Forward"), onGround("OnGround"), jump("Jump");
  // The extra arguments damp the change, so the value nears 1 over several calls. Both animators
  // get the same calls and must agree exactly.
  for (int i = 0; i < 7; ++i) {
    byId->SetFloat(forward, 1.0f, 0.1f, 0.02f);
    byName->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
  }
  byId->SetBool(onGround, true);
  byId->SetFloat(jump, -3.0f);
  EXPECT_EQ(byId->GetFloat("Forward"), byName->GetFloat("Forward"));
  EXPECT_GT(byId->GetFloat("Forward"), 0.5f);
  EXPECT_TRUE(byId->GetBool("OnGround"));
  EXPECT_FLOAT_EQ(byId->GetFloat("Jump"), -3.0f);
  byId->SetFloat(forward, 0.0f, 0.1f, 0.0f);  // no time passed: no change
  // byName gets no matching call, so equality shows that the call with zero time left the value
  // alone.
  EXPECT_EQ(byId->GetFloat("Forward"), byName->GetFloat("Forward"));
}

// One id serves animators on different controllers, and an animator whose
// controller changes: it must look the name up again in each.
TEST_F(AnimatorParameterIdTest, FollowsTheControllerOfEachAnimator) {
  engine::Animator* first = MakeAnimator(kGroundFirst);
  AnimatorParameterId onGround("OnGround");
  first->SetBool(onGround, true);
  EXPECT_TRUE(first->GetBool("OnGround"));
  EXPECT_FLOAT_EQ(first->GetFloat("Forward"), 0.0f);

  first->SetController(animtest::Controller(kGroundLast));
  first->SetBool(onGround, true);
  EXPECT_TRUE(first->GetBool("OnGround"));
  // An id still holding index 0 from the old controller would have written to Forward.
  EXPECT_FLOAT_EQ(first->GetFloat("Forward"), 0.0f);

  engine::Animator* second = MakeSecond(kGroundFirst);
  second->SetBool(onGround, true);
  EXPECT_TRUE(second->GetBool("OnGround"));
  // Index 2, right for the controller just used, is Jump in this one, so a stale index would show
  // here.
  EXPECT_FLOAT_EQ(second->GetFloat("Jump"), 0.0f);
  // Back to the first animator after serving the second: the id must find index 2 again, and leave
  // the second's value as it is.
  first->SetBool(onGround, false);
  EXPECT_FALSE(first->GetBool("OnGround"));
  EXPECT_TRUE(second->GetBool("OnGround"));
}

TEST_F(AnimatorParameterIdTest, UnknownNameIsIgnoredAndReportedOncePerAnimator) {
  engine::Animator* first = MakeAnimator(kGroundFirst);
  engine::Animator* second = MakeSecond(kGroundFirst);
  AnimatorParameterId speed("Speed");
  // Two rounds make four failed sets, of which only the first on each animator is reported, hence
  // the 2 warnings.
  for (int i = 0; i < 2; ++i) {
    first->SetFloat(speed, 3.0f);
    second->SetFloat(speed, 3.0f);
  }
  EXPECT_FLOAT_EQ(first->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log_.Contains("Animator on 'Second': parameter 'Speed' does not exist"));
}

}  // namespace
