/*
 * Checks movement through the physics and animation: flight, a jump and a walk. Each test makes a
 * character, lets a Driver feed it input every step, and first gives it a few frames to settle on
 * the ground before changing that input.
 */
#include <algorithm>

#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using movetest::MovementTest;

TEST_F(MovementTest, FlyingCharacterHeldAtJumpAcceleratesToTwentyAndNoFurther) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Hero", {0, 0, 0}, true);
  movetest::Driver* driver = Drive(tpc);
  Step(5, movetest::kFrame);
  driver->jump = true;
  driver->move = {0.0f, 0.0f, 1.0f};
  auto* body = tpc->GetComponent<engine::Rigidbody>();
  float fastest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    Step(1, movetest::kFrame);
    // The length of the whole velocity, so climbing and forward flight share the one limit.
    fastest = std::max(fastest, glm::length(body->velocity()));
  }
  EXPECT_GT(fastest, 19.5f);
  EXPECT_LE(fastest, 20.05f);  // one step of gravity on top of the cap at most
  EXPECT_GT(tpc->transform().position().y, 5.0f);
  EXPECT_EQ(tpc->GetComponent<engine::Animator>()->GetBool("FlyMode"), true);
}

TEST_F(MovementTest, CharacterThatCannotFlyJumpsOnceAndLands) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  movetest::Driver* driver = Drive(tpc);
  tpc->m_JumpPower = 6.0f;
  Step(10, movetest::kFrame);
  ASSERT_TRUE(tpc->m_IsGrounded);
  driver->jump = true;
  float highest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Step(1, movetest::kFrame);
    highest = std::max(highest, tpc->transform().position().y);
    // Jump is pressed for a single frame, so the character can't take off again on landing and
    // must be standing when the loop ends.
    driver->jump = false;
  }
  // v²/2g with twice the gravity while airborne: about 0.9 m.
  EXPECT_GT(highest, 0.6f);
  // With m_JumpPower 6 the formula gives 36 / (2 * 19.62) = 0.92 m; the bounds leave room for
  // stepping.
  EXPECT_LT(highest, 1.3f);
  EXPECT_TRUE(tpc->m_IsGrounded);
  EXPECT_LT(tpc->transform().position().y, 0.05f);
}

TEST_F(MovementTest, WalkingForwardMovesTheCharacterByRootMotion) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  movetest::Driver* driver = Drive(tpc);
  Step(10, movetest::kFrame);
  driver->move = {0.0f, 0.0f, 1.0f};
  StepSeconds(3.0);
  const engine::Vector3 p = tpc->transform().position();
  EXPECT_GT(p.z, 6.0f);  // running pace once "Forward" has risen
  EXPECT_NEAR(p.x, 0.0f, 0.2f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_TRUE(tpc->m_IsGrounded);
}

}  // namespace
