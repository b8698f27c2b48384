/*
 * Follows a fighter's brain through choosing a target, moving towards it, attacking and pausing.
 * Most checks go decision by decision: StepToDecision runs the world up to the next one, then the
 * test reads the target, the weapon or the attack budget `timeBetweenAtacke`. Where the target
 * itself doesn't matter, a kinematic post stands in, which neither moves nor dies. Distances are
 * picked so that just one outcome fits the rule under test.
 */
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/character/Weapon.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AIChar;

class Fighter : public aitest::AiTest {};

TEST_F(Fighter, APunchedPedestrianFightsTheNearestLivingCharacterNotTheCorpseBesideIt) {
  // Seen from the pedestrian at x = 20, the corpse is 1.5 m away, the bystander 6 m and the player
  // 20 m. Picking the corpse would mean death is ignored; picking the player, that distance is.
  MakePlayer(Vector3(0.0f));
  AIChar* pedestrian = MakeFighter("Pedestrian", Vector3(20.0f, 0.0f, 0.0f));
  GameObject* bystander = MakeCharacter("Bystander", Vector3(26.0f, 0.0f, 0.0f), {.brain = false});
  GameObject* corpse = MakeCharacter("Corpse", Vector3(21.5f, 0.0f, 0.0f), {.brain = false});
  Step(2, aitest::kFrame);
  corpse->GetComponent<game::CharLife>()->SetDamage(500.0f, 0.0f);
  ASSERT_EQ(corpse->GetComponent<engine::Rigidbody>(), nullptr);  // a ragdoll now, for ten seconds

  pedestrian->GetComponent<game::CharLife>()->SetDamage(10.0f, 0.0f);
  // The hit switches fighting on at once, with no step in between; the target is chosen only at
  // the next decision.
  EXPECT_TRUE(pedestrian->Fighting_mode_ai());
  EXPECT_FLOAT_EQ(pedestrian->speed, 1.0f);
  StepToDecision(pedestrian);
  EXPECT_EQ(pedestrian->target_for_attake.Get(), bystander);
}

TEST_F(Fighter, FightingSpreadsThroughAPeacefulGroupWithinOneDecisionEach) {
  AIChar* a = MakeFighter("A", Vector3(0.0f, 0.0f, 0.0f));
  AIChar* b = MakeFighter("B", Vector3(3.0f, 0.0f, 0.0f));
  std::vector<AIChar*> group;
  // The five stand at x = -40, -34, -28, -22 and -16 with z = 25. The farthest is about 47 m from
  // A, inside the 50 m alarm range, while Far is 150 m away from A.
  for (int i = 0; i < 5; ++i)
    group.push_back(MakeFighter(std::string("G").append(std::to_string(i)), Vector3(-40.0f + 6.0f * i, 0.0f, 25.0f)));
  AIChar* far = MakeFighter("Far", Vector3(0.0f, 0.0f, -150.0f));
  Step(1, aitest::kFrame);
  a->SetAttakedTarged(&b->gameObject());
  b->SetAttakedTarged(&a->gameObject());
  // Every timer starts somewhere in its first second.
  StepSeconds(1.02);
  for (const AIChar* ai : group) EXPECT_TRUE(ai->Fighting_mode_ai()) << ai->name();
  EXPECT_FALSE(far->Fighting_mode_ai());
  // A keeps the opponent it was given even though other fighters have appeared around it.
  EXPECT_EQ(a->target_for_attake.Get(), &b->gameObject());
}

struct MoveCase {
  bool ranged;
  float distance;
  float expectedLength;
};

class FighterMoves : public aitest::AiTest, public ::testing::WithParamInterface<MoveCase> {};

// stopDistance 10: full run outside, then a step that shrinks with the
// distance (the controller cuts anything above 1).
TEST_P(FighterMoves, MoveVectorLengthDependsOnTheDistance) {
  const MoveCase c = GetParam();
  AIChar* ai = MakeFighter("Fighter", Vector3(0.0f), {.pistol = c.ranged});
  ai->stopDistance = 10.0f;
  ai->FigthingOn();
  // The 0.3 would show if it counted: at 2 m the distance would become 2.022 m and the quarter
  // step 0.506, outside the 1e-4 tolerance.
  ai->SetTarget(Vector3(0.0f, 0.3f, c.distance));  // height does not count
  const Vector3 move = ai->MoveVector();
  EXPECT_NEAR(glm::length(move), c.expectedLength, 1e-4f);
  EXPECT_NEAR(move.y, 0.0f, 1e-6f);
  EXPECT_GT(move.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, FighterMoves,
                         ::testing::Values(MoveCase{true, 20.0f, 1.0f}, MoveCase{true, 8.0f, 2.0f},
                                           MoveCase{true, 2.0f, 0.5f}, MoveCase{false, 20.0f, 1.0f},
                                           MoveCase{false, 0.8f, 0.5f}));

// The zero point is "nowhere" for a walk, never for a target: a fighter
// whose target stands exactly on the world's origin still goes for it.
TEST_F(Fighter, AFighterRunsAtATargetStandingOnTheOriginAndAWandererWithNoPointStands) {
  GameObject* post = MakePost("Post", Vector3(0.0f));
  AIChar* fighter = MakeFighter("Fighter", Vector3(0.0f, 0.0f, 6.0f));
  AIChar* wanderer = MakeFighter("Wanderer", Vector3(20.0f, 0.0f, 0.0f));
  // Keeps the wanderer peaceful; the fighter is only 20 m away and would otherwise alarm it.
  wanderer->joinsFights = false;
  Step(1, aitest::kFrame);
  fighter->SetAttakedTarged(post);
  Step(1, aitest::kFrame);
  // Guards the premise: the brain has copied the post's position, so its target point really
  // equals the zero vector that means "nowhere" to a walker.
  ASSERT_EQ(fighter->target_pos, Vector3(0.0f));
  const Vector3 move = fighter->MoveVector();
  EXPECT_NEAR(glm::length(move), 1.0f, 1e-4f);
  EXPECT_LT(move.z, 0.0f);
  StepSeconds(3.0);
  EXPECT_LT(glm::length(fighter->transform().position()), 2.0f);
  wanderer->target_pos = Vector3(0.0f);
  EXPECT_EQ(wanderer->MoveVector(), Vector3(0.0f));
}

// Decision by decision, the budget after each: three attacks, four pauses.
TEST_F(Fighter, HandToHandFightersAttackOnThreeDecisionsAndPauseOnFour) {
  AIChar* ai = MakeFighter("Fighter", Vector3(0.0f));
  Step(1, aitest::kFrame);  // past the first frame, which starts the timer
  ai->SetAttakedTarged(MakePost("Post", Vector3(0.0f, 0.0f, 0.7f)));
  std::vector<float> budget;
  for (int i = 0; i < 9; ++i) {
    StepToDecision(ai);
    budget.push_back(ai->timeBetweenAtacke);
  }
  // Attacks count down from 3, and the third goes from 1 straight to -3 instead of stopping at 0.
  // Pauses then count up through -2, -1 and 0, and the fourth turns 0 into 3, which starts the
  // cycle of seven again.
  EXPECT_EQ(budget, (std::vector<float>{2, 1, -3, -2, -1, 0, 3, 2, 1}));
}

TEST_F(Fighter, ALongChaseBuysALongFirstBurst) {
  AIChar* ai = MakeFighter("Fighter", Vector3(0.0f));
  GameObject* post = MakePost("Post", Vector3(0.0f, 0.0f, 150.0f));
  Step(1, aitest::kFrame);
  ai->SetAttakedTarged(post);
  for (int i = 0; i < 20; ++i) StepToDecision(ai);
  // Each decision spent out of reach adds one to the starting budget of 3, so 20 of them give 23.
  EXPECT_FLOAT_EQ(ai->timeBetweenAtacke, 23.0f);
  // Caught up: the post is now right in front.
  post->transform().SetPosition(ai->transform().position() + ai->transform().forward() * 0.7f);
  int attacks = 0;
  // Each attack takes one off, and the last jumps from 1 to -3, which ends the loop. The limit of
  // 30 keeps a budget that never falls from hanging the test.
  while (ai->timeBetweenAtacke > 0.0f && attacks < 30) {
    StepToDecision(ai);
    ++attacks;
  }
  EXPECT_EQ(attacks, 23);
}

TEST_F(Fighter, AnExhaustedFighterStandsStillAndKeepsItsTarget) {
  AIChar* ai = MakeFighter("Fighter", Vector3(0.0f));
  GameObject* post = MakePost("Post", Vector3(0.0f, 0.0f, 8.0f));
  ai->SetAttakedTarged(post);
  StepSeconds(0.5);
  ai->character()->staminaParam = 0.05f;
  // Stopping the run-up by hand, and then waiting, lets the position be recorded at rest;
  // otherwise leftover momentum would count as movement.
  ai->character()->velocity = Vector3(0.0f);
  StepSeconds(0.5);  // whatever run-up is left dies down
  const Vector3 at = ai->transform().position();
  const float budget = ai->timeBetweenAtacke;
  StepSeconds(2.0);  // stamina refills by 1 % a second: still exhausted
  EXPECT_LT(glm::distance(ai->transform().position(), at), 0.05f);
  // A fighter still chasing the post would gain one per decision, so an unchanged budget shows
  // that the exhausted brain neither chases nor attacks.
  EXPECT_FLOAT_EQ(ai->timeBetweenAtacke, budget);
  EXPECT_FALSE(ai->GetComponent<engine::Animator>()->GetBool("Attack"));
  EXPECT_EQ(ai->target_for_attake.Get(), post);
}

TEST_F(Fighter, ARangedFighterInRangeShootsAndPausesOnAlternateDecisions) {
  AIChar* ai = MakeFighter("Gunman", Vector3(0.0f), {.pistol = true});
  // The post at 5 m lies inside this distance, so the gunman can shoot from the first decision on.
  ai->stopDistance = 10.0f;
  ai->SetAttakedTarged(MakePost("Post", Vector3(0.0f, 0.0f, 5.0f)));
  Step(1, aitest::kFrame);
  const game::Weapon* pistol = ai->character()->currentWeapon.Get();
  ASSERT_NE(pistol, nullptr);
  std::vector<bool> shooting;
  for (int i = 0; i < 4; ++i) {
    StepToDecision(ai);
    shooting.push_back(pistol->shooting);
  }
  EXPECT_EQ(shooting, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Fighter, AFighterWhoseTargetDiesTurnsToTheNextLivingCharacter) {
  AIChar* ai = MakeFighter("Fighter", Vector3(0.0f));
  GameObject* victim = MakeCharacter("Victim", Vector3(0.0f, 0.0f, 3.0f), {.brain = false});
  GameObject* next = MakeCharacter("Next", Vector3(0.0f, 0.0f, -12.0f), {.brain = false});
  Step(1, aitest::kFrame);
  ai->SetAttakedTarged(victim);
  victim->GetComponent<game::CharLife>()->SetDamage(500.0f, 0.0f);
  // The dead target is dropped in this step, but a replacement waits for the brain's next
  // decision; until then the fighter has none.
  Step(1, aitest::kFrame);
  EXPECT_FALSE(ai->target_for_attake);  // dropped: a ragdoll has no body
  StepToDecision(ai);
  EXPECT_EQ(ai->target_for_attake.Get(), next);
}

}  // namespace
