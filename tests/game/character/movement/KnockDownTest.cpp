#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TemplateRef.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using movetest::MovementTest;

TEST_F(MovementTest, KnockedDownCharacterCannotStandBeforeTwoSecondsEvenWithInput) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  movetest::Driver* driver = Drive(tpc);
  Step(5, movetest::kFrame);
  const float before = tpc->staminaParam;
  tpc->SetIsStandable(false);
  EXPECT_TRUE(tpc->ragdolled());
  EXPECT_NEAR(tpc->staminaParam, before - 0.1f, 1e-6f);
  driver->move = {0.0f, 0.0f, 1.0f};  // asks to stand up every step
  StepSeconds(1.9);
  EXPECT_TRUE(tpc->ragdolled());
  StepSeconds(3.0);
  EXPECT_FALSE(tpc->GetComponent<game::RagdollHelper>()->state == game::RagdollState::ragdolled);
}

TEST_F(MovementTest, WithoutInputAKnockedDownCharacterStaysDown) {
  game::ThirdPersonCharacter* tpc = KnockedDownWalker();
  StepSeconds(5.0);
  EXPECT_TRUE(tpc->ragdolled());
}

// The fall takes about two seconds; a second later the limbs lie still,
// and Bullet's usual two seconds of waiting would still be running. A thin
// limb may tremble on a while.
TEST_F(MovementTest, AFallenBodysLimbsLieStillSoonAfterItLands) {
  game::ThirdPersonCharacter* tpc = KnockedDownWalker();
  StepSeconds(3.5);
  int limbs = 0;
  int still = 0;
  for (const engine::Rigidbody* limb : tpc->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    if (&limb->gameObject() == &tpc->gameObject()) continue;
    ++limbs;
    still += limb->IsSleeping() ? 1 : 0;
  }
  EXPECT_GE(limbs, 10);
  EXPECT_GE(still, limbs * 3 / 4);
}

TEST_F(MovementTest, AFallenBodyStaysOnTheGroundUnderItsRoot) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Drive(tpc);
  Step(5, movetest::kFrame);
  const float standingHips = tpc->transform().Find("Hips")->position().y;
  tpc->SetIsStandable(false);
  StepSeconds(3.0);
  // The ground ray finds the character's own limbs under it: they are not
  // ground to snap onto, or the root would climb and drag the body along.
  const engine::Transform* hips = tpc->transform().Find("Hips");
  EXPECT_LT(hips->position().y, 0.4f);
  EXPECT_LE(tpc->transform().position().y, standingHips + 1e-3f);
  EXPECT_FALSE(tpc->m_IsGrounded);
}

// Something solid under a fallen body's root (another fighter's limb, a
// kerb): the root stays put, or it would carry every limb along with it.
TEST_F(MovementTest, AFallenBodysRootDoesNotSnapOntoWhatLiesUnderIt) {
  game::ThirdPersonCharacter* tpc = KnockedDownWalker();
  StepSeconds(3.0);
  ASSERT_TRUE(tpc->ragdolled());
  const engine::Vector3 root = tpc->transform().position();
  engine::GameObject* kerb = engine::GameObject::Create("Kerb");
  kerb->transform().SetPosition(root + engine::Vector3(0.0f, 0.05f, 0.0f));
  kerb->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  Step(10, movetest::kFrame);
  EXPECT_TRUE(tpc->m_IsGrounded);
  EXPECT_NEAR(tpc->transform().position().y, root.y, 1e-4f);
}

TEST_F(MovementTest, RagdollSwitchesTheLimbsOnAndBackOff) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Step(2, movetest::kFrame);
  auto* helper = tpc->GetComponent<game::RagdollHelper>();
  ASSERT_GE(helper->bodies().size(), 11u);  // the root and ten limbs
  engine::Rigidbody* hips = helper->bodies()[1].Get();
  EXPECT_FALSE(hips->enabled());
  EXPECT_TRUE(tpc->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(tpc->GetComponent<engine::Animator>()->enabled());

  helper->SetRagdolled(true);
  EXPECT_TRUE(hips->enabled());
  EXPECT_FALSE(hips->isKinematic());
  EXPECT_FALSE(hips->GetComponent<engine::Collider>()->isTrigger());
  EXPECT_FALSE(tpc->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(tpc->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(tpc->GetComponent<engine::Animator>()->enabled());
  StepSeconds(2.0);
  // The body fell under gravity and lies on the ground.
  EXPECT_LT(hips->transform().position().y, 0.5f);

  helper->SetRagdolled(false);
  EXPECT_EQ(helper->state, game::RagdollState::blendToAnim);
  EXPECT_FALSE(hips->enabled());
  EXPECT_TRUE(tpc->GetComponent<engine::Animator>()->enabled());
  StepSeconds(1.0);  // 0.05 s transition and 0.5 s blend
  EXPECT_EQ(helper->state, game::RagdollState::animated);
}

TEST_F(MovementTest, StandingUpPlaysTheGetUpClipForHowTheBodyLies) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Step(2, movetest::kFrame);
  auto* helper = tpc->GetComponent<game::RagdollHelper>();
  auto* animator = tpc->GetComponent<engine::Animator>();
  helper->SetRagdolled(true);
  StepSeconds(2.0);
  const bool onBack = animator->GetBoneTransform(engine::HumanBodyBones::Hips)->forward().y > 0.0f;
  helper->SetRagdolled(false);
  Step(1, movetest::kFrame);
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsTag("GetUp"));
  EXPECT_TRUE(info.IsName(onBack ? "GetUpFromBack" : "GetUpFromBelly"));
  EXPECT_FALSE(animator->GetBool("GetUpFromBack"));  // cleared after the animation step
  EXPECT_FALSE(animator->GetBool("GetUpFromBelly"));
  StepSeconds(2.5);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

}  // namespace

namespace {

// A few bodies knocked down on top of one another: they fall, the heap
// settles on the ground and goes to sleep, and a blast beside it (each limb
// pushed as an explosion pushes it) sets the whole heap moving again.
TEST_F(MovementTest, AHeapOfFallenBodiesSettlesOnTheGroundAndABlastWakesIt) {
  std::vector<game::ThirdPersonCharacter*> fallen;
  for (int i = 0; i < 4; ++i) {
    fallen.push_back(MakeCharacter("Fallen" + std::to_string(i),
                                   {0.3f * static_cast<float>(i % 2), 2.0f * static_cast<float>(i), 0.2f}));
  }
  Step(1, movetest::kFrame);
  for (game::ThirdPersonCharacter* tpc : fallen) tpc->SetIsStandable(false);
  StepSeconds(6.0);
  std::vector<engine::Rigidbody*> limbs;
  int asleep = 0;
  for (game::ThirdPersonCharacter* tpc : fallen) {
    for (engine::Rigidbody* limb : tpc->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
      if (&limb->gameObject() == &tpc->gameObject()) continue;
      limbs.push_back(limb);
      asleep += limb->IsSleeping() ? 1 : 0;
      // On the ground or on another body, not through the ground.
      EXPECT_GT(limb->position().y, -0.05f) << limb->gameObject().Path();
      EXPECT_LT(limb->position().y, 2.0f) << limb->gameObject().Path();
    }
  }
  ASSERT_GE(limbs.size(), 40u);
  EXPECT_GE(asleep, static_cast<int>(limbs.size()) * 3 / 4);

  for (engine::Rigidbody* limb : limbs) {
    limb->AddExplosionForce(2000.0f, {2.0f, 0.0f, 0.2f}, 10.0f, 1.0f, engine::ForceMode::Impulse);
  }
  Step(5, movetest::kFrame);
  int moving = 0;
  for (const engine::Rigidbody* limb : limbs) moving += !limb->IsSleeping() && glm::length(limb->velocity()) > 1.0f;
  EXPECT_EQ(moving, static_cast<int>(limbs.size()));
}

}  // namespace

namespace {

// Each character's bodies share one group of their own, so its trunk's
// parts pass through each other but meet everybody else's, a copy's too.
TEST_F(MovementTest, EachCharacterAndEachCopyKeepsItsOwnLimbsApart) {
  game::ThirdPersonCharacter* original = MakeCharacter("Original", {0, 0, 0});
  engine::GameObject* copy = engine::Instantiate(original->gameObject());
  ASSERT_NE(copy, nullptr);
  auto groupOf = [](const engine::GameObject& character) {
    std::vector<int> groups;
    for (const engine::Rigidbody* body : character.GetComponentsInChildren<engine::Rigidbody>(true)) {
      groups.push_back(body->selfCollisionGroup());
    }
    return groups;
  };
  const std::vector<int> originals = groupOf(original->gameObject());
  const std::vector<int> copies = groupOf(*copy);
  ASSERT_GE(originals.size(), 10u);
  ASSERT_EQ(copies.size(), originals.size());
  EXPECT_NE(originals.front(), 0);
  EXPECT_NE(copies.front(), 0);
  EXPECT_NE(copies.front(), originals.front());
  for (int group : originals) EXPECT_EQ(group, originals.front());
  for (int group : copies) EXPECT_EQ(group, copies.front());
}

}  // namespace

namespace {

engine::Vector3 PartPosition(const game::ThirdPersonCharacter& tpc, engine::HumanBodyBones bone) {
  return tpc.GetComponent<engine::Animator>()->GetBoneTransform(bone)->position();
}

constexpr engine::HumanBodyBones kTrunk[] = {engine::HumanBodyBones::Hips, engine::HumanBodyBones::Spine,
                                             engine::HumanBodyBones::Chest};

float HighestTrunkPart(const game::ThirdPersonCharacter& tpc) {
  float highest = -1e9f;
  for (const engine::HumanBodyBones bone : kTrunk) highest = std::max(highest, PartPosition(tpc, bone).y);
  return highest;
}

// The least distance between the centres of two bodies' trunk parts: two
// parts lying on each other keep their radii (0.26 m at least) apart.
float TrunksApart(const game::ThirdPersonCharacter& a, const game::ThirdPersonCharacter& b) {
  float least = 1e9f;
  for (const engine::HumanBodyBones x : kTrunk) {
    for (const engine::HumanBodyBones y : kTrunk) {
      least = std::min(least, glm::distance(PartPosition(a, x), PartPosition(b, y)));
    }
  }
  return least;
}

// One body falls onto another: its trunk lands on the other's, not through
// it, and a money pack dropped over the fallen falls through them to the
// ground, where the player can walk up to it.
TEST_F(MovementTest, TheFallenPileUpTrunkOnTrunkAndMoneyFallsThroughThemToTheGround) {
  game::ThirdPersonCharacter* lower = MakeCharacter("Lower", {0, 0, 0});
  Step(1, movetest::kFrame);
  lower->SetIsStandable(false);
  StepSeconds(2.0);
  const float lowerTop = HighestTrunkPart(*lower);
  EXPECT_LT(lowerTop, 0.35f);  // lying on the ground
  // The second one's hips right over the first one's chest.
  const engine::Vector3 chest = PartPosition(*lower, engine::HumanBodyBones::Chest);
  game::ThirdPersonCharacter* upper = MakeCharacter("Upper", {chest.x, lowerTop - 0.4f, chest.z});
  Step(1, movetest::kFrame);
  upper->SetIsStandable(false);
  float closest = 1e9f;
  for (int step = 0; step < 150; ++step) {
    Step(1, movetest::kFrame);
    closest = std::min(closest, TrunksApart(*lower, *upper));
  }
  EXPECT_GT(closest, 0.2f);

  const engine::Vector3 over = PartPosition(*lower, engine::HumanBodyBones::Chest) + engine::Vector3(0.0f, 1.5f, 0.0f);
  engine::GameObject* money = engine::TemplateRef{"templates/MoneyPickup"}.Instantiate(over, engine::kIdentityRotation);
  ASSERT_NE(money, nullptr);
  StepSeconds(0.7);                                  // a free fall from there takes 0.6 s
  EXPECT_LT(money->transform().position().y, 0.1f);  // half the pack's height above the ground
}

}  // namespace
