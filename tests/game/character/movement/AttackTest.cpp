/*
 * Checks bare-handed attacks from the request to the blow. Attake and SuperAttake ask for an
 * attack and may refuse it; MakeUdar strikes, finding the target with a ray, and spends the
 * stamina. Most tests call MakeUdar directly to leave animation timing out, and the last lets the
 * punch clip call it. Blows are read from the RecordingLife of the character that was hit.
 */
#include "engine/anim/Animator.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::Vector3;
using movetest::MovementTest;
using movetest::RecordingLife;

TEST_F(MovementTest, AttacksAreRefusedBelowTheirStaminaCost) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Fighter", {0, 0, 0});
  auto* animator = tpc->GetComponent<engine::Animator>();
  Step();
  // Just under the 0.025 that a plain blow costs, so both kinds must be refused.
  tpc->staminaParam = 0.02f;
  tpc->Attake(1);
  tpc->SuperAttake(1);
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_FALSE(animator->GetBool("KikFootType1"));
  EXPECT_FALSE(animator->GetBool("KikFootType2"));
  EXPECT_FALSE(tpc->isSuperAttake);
  // Lies between the two costs, 0.025 and 0.075.
  tpc->staminaParam = 0.05f;  // enough for a blow, not for a super blow
  tpc->SuperAttake(1);
  EXPECT_FALSE(tpc->isSuperAttake);
  tpc->Attake(1);
  // Which of the three attacks is played depends on a roll, so any one of them will do.
  EXPECT_TRUE(animator->GetBool("Attack") || animator->GetBool("KikFootType1") || animator->GetBool("KikFootType2"));
}

// The first blow is started by setting the bool by hand. It is cleared again while the clip still
// plays, so that a bool found true after Attake could only come from a new attack.
TEST_F(MovementTest, NoNewBlowWhileTheTopLayerStillPlaysOne) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Fighter", {0, 0, 0});
  auto* animator = tpc->GetComponent<engine::Animator>();
  animator->SetBool("Attack", true);
  Step(3);
  ASSERT_TRUE(animator->IsPlayingClip(animator->layerCount() - 1));
  animator->SetBool("Attack", false);
  tpc->Attake(1);
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_FALSE(animator->GetBool("KikFootType1"));
  EXPECT_FALSE(animator->GetBool("KikFootType2"));
}

// One blow: the attacker's strength and whether it is a super blow, then the damage the target
// should record and the stamina the attacker should lose.
struct BlowCase {
  float strength;
  bool super;
  float damage;
  float cost;
};

class BareHandedBlow : public MovementTest, public ::testing::WithParamInterface<BlowCase> {};

// Damage is 20 times strength, and a super blow triples both damage and cost: strength 2 gives 40
// for 0.025, or 20 * 2 * 3 = 120 for 0.075.
TEST_P(BareHandedBlow, DealsTwentyTimesStrengthAndCostsByPower) {
  const BlowCase c = GetParam();
  game::ThirdPersonCharacter* attacker = MakeCharacter("Fighter", {0, 0, 0});
  game::ThirdPersonCharacter* target = MakeCharacter("Target", {0, 0, 0.7f});
  Step();
  attacker->strangthParam = c.strength;
  attacker->staminaParam = 0.5f;
  if (c.super) attacker->SuperAttake(1);
  attacker->MakeUdar();
  const auto& blows = target->GetComponent<RecordingLife>()->blows;
  ASSERT_EQ(blows.size(), 1u);
  EXPECT_FLOAT_EQ(blows[0].v, c.damage);
  EXPECT_FLOAT_EQ(blows[0].knockDownProbability, 0.2f);
  EXPECT_NEAR(attacker->staminaParam, 0.5f - c.cost, 1e-6f);
  // The ray starts at the attacker, so this makes sure the blow did not land on its own life.
  EXPECT_TRUE(attacker->GetComponent<RecordingLife>()->blows.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BareHandedBlow,
                         ::testing::Values(BlowCase{1.0f, false, 20.0f, 0.025f}, BlowCase{2.0f, false, 40.0f, 0.025f},
                                           BlowCase{2.0f, true, 120.0f, 0.075f}));

TEST_F(MovementTest, BlowRaySkipsTheCharactersOwnColliders) {
  game::ThirdPersonCharacter* attacker = MakeCharacter("Fighter", {0, 0, 0});
  // Something of the attacker's own in front of it, like a fist held out.
  engine::GameObject* fist = engine::GameObject::Create("Fist", &attacker->transform());
  // Straight between the two characters, nearer than the target at 0.8, so a ray that stopped at
  // it would never reach the target.
  fist->transform().SetLocalPosition({0.0f, 1.0f, 0.35f});
  fist->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  game::ThirdPersonCharacter* target = MakeCharacter("Target", {0, 0, 0.8f});
  Step();
  attacker->MakeUdar();
  EXPECT_EQ(target->GetComponent<RecordingLife>()->blows.size(), 1u);
}

TEST_F(MovementTest, BlowThatFindsNoBodyOnlySpendsStamina) {
  game::ThirdPersonCharacter* attacker = MakeCharacter("Fighter", {0, 0, 0});
  // A wall without a rigid body stands between the attacker and the target.
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // The wall fills z from 0.4 to 0.5 and stops the ray short of the target at 0.8. The blow still
  // costs its 0.025, which leaves 0.475.
  wall->transform().SetPosition({0.0f, 1.0f, 0.45f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.1f});
  game::ThirdPersonCharacter* target = MakeCharacter("Target", {0, 0, 0.8f});
  Step();
  attacker->staminaParam = 0.5f;
  attacker->MakeUdar();
  EXPECT_TRUE(target->GetComponent<RecordingLife>()->blows.empty());
  EXPECT_NEAR(attacker->staminaParam, 0.475f, 1e-6f);
}

TEST_F(MovementTest, PunchClipCallsMakeUdarAtItsHitFrame) {
  game::ThirdPersonCharacter* attacker = MakeCharacter("Fighter", {0, 0, 0});
  game::ThirdPersonCharacter* target = MakeCharacter("Target", {0, 0, 0.7f});
  Step();
  attacker->staminaParam = 0.5f;
  attacker->SuperAttake(1);  // always the punch, so the test does not depend on the roll
  StepSeconds(0.45);
  // Lets go of the super attack after 0.45 s, then waits one more second so that a second blow
  // from a repeated clip would be counted too.
  attacker->SuperAttake(0);
  StepSeconds(1.0);
  const auto& blows = target->GetComponent<RecordingLife>()->blows;
  ASSERT_EQ(blows.size(), 1u);
  // 20 * 3 at strength 1: the blow still counted as a super one when the clip struck.
  EXPECT_FLOAT_EQ(blows[0].v, 60.0f);
}

}  // namespace
