/*
 * Stamina is tested on characters built by the movement fixture on open ground. The timed tests
 * put a value into staminaParam after a first step, let steps run and compare what is left; the
 * last one takes no step and checks how CharParameters sets the controller's values.
 */
#include "game/progress/CharParameters.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::Vector3;
using movetest::MovementTest;

// Without a player the stamina parameter is 1: regeneration 0.01 per second
// up to 1. With one, its max_stamina sets both.
struct RegenCase {
  float playerMaxStamina;  // 0: no player
  float start;
  float seconds;
  float expected;
};

class StaminaRegeneration : public MovementTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(StaminaRegeneration, RisesByTheStaminaParameterPerSecondUpToIt) {
  const RegenCase c = GetParam();
  if (c.playerMaxStamina > 0.0f) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<game::CharParameters>();
    player->max_stamina = c.playerMaxStamina;
  }
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Drive(tpc);
  Step();
  // Written after the first step, so nothing the character sets up in that step can overwrite the
  // start value.
  tpc->staminaParam = c.start;
  StepSeconds(c.seconds);
  EXPECT_NEAR(tpc->staminaParam, c.expected, 0.002f);
}

// With a maximum of 3 the rate is 0.03 per second: 1.0 + 10 * 0.03 = 1.3, while 2.9 + 20 * 0.03 =
// 3.5 is held at 3.0. Without a player, 0.98 + 0.1 is held at 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, StaminaRegeneration,
                         ::testing::Values(RegenCase{0.0f, 0.5f, 10.0f, 0.6f}, RegenCase{0.0f, 0.98f, 10.0f, 1.0f},
                                           RegenCase{3.0f, 1.0f, 10.0f, 1.3f}, RegenCase{3.0f, 2.9f, 20.0f, 3.0f}));

// Walking at full input spends exactly what a stamina parameter of 1
// regenerates, whichever way the walk goes; a longer input is cut to 1.
struct WalkCase {
  Vector3 move;
};

class WalkingStamina : public MovementTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkingStamina, IsSpentByTheLengthOfTheHorizontalMove) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  movetest::Driver* driver = Drive(tpc);
  Step();
  tpc->staminaParam = 0.5f;
  driver->move = GetParam().move;
  StepSeconds(5.0);
  EXPECT_NEAR(tpc->staminaParam, 0.5f, 0.002f);
}

// Unlimited, the diagonal would spend 0.071 in five seconds against 0.05 regained and end near
// 0.479, well outside the tolerance.
INSTANTIATE_TEST_SUITE_P(Cases, WalkingStamina,
                         ::testing::Values(WalkCase{{0, 0, 1}}, WalkCase{{0, 0, -1}}, WalkCase{{1, 0, 0}},
                                           WalkCase{{1, 0, 1}},  // length 1.41, limited to 1
                                           WalkCase{{0, 0, -3}}));

TEST_F(MovementTest, ExhaustionKnocksTheCharacterDown) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Drive(tpc);
  Step();
  tpc->staminaParam = -0.5f;  // a weapon's cost may overdraw it
  // One step must do both: bring the debt to exactly 0, with no regeneration on top, and drop the
  // character.
  Step();
  EXPECT_FLOAT_EQ(tpc->staminaParam, 0.0f);
  EXPECT_TRUE(tpc->ragdolled());
}

TEST_F(MovementTest, CharParametersPushTheirValuesIntoTheController) {
  // The values are stored before the component is added, because the checks follow at once with no
  // step between.
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  store.SetFloat("max_speedWhiteMan", 1.5f);
  store.SetFloat("max_strangthWhiteMan", 4.0f);
  store.SetFloat("max_staminaWhiteMan", 2.5f);
  game::ThirdPersonCharacter* tpc = MakeCharacter("Player", {0, 0, 0});
  auto* parameters = tpc->gameObject().AddComponent<game::CharParameters>();
  EXPECT_FLOAT_EQ(tpc->m_AnimSpeedMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(tpc->strangthParam, 4.0f);
  EXPECT_FLOAT_EQ(tpc->staminaParam, 2.5f);
  // Spent first, so a refill to 3.0 differs from merely adding the raise of 0.5, which would give
  // 0.8.
  tpc->staminaParam = 0.3f;
  parameters->SetMax_stamina(3.0f);
  EXPECT_FLOAT_EQ(tpc->staminaParam, 3.0f);  // refilled to the new maximum
  parameters->SetMax_strangth(6.0f);
  EXPECT_FLOAT_EQ(tpc->strangthParam, 6.0f);
  parameters->SetMax_speed(2.0f);
  EXPECT_FLOAT_EQ(tpc->m_AnimSpeedMultiplier, 2.0f);
}

}  // namespace
