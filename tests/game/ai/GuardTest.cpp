/*
 * Tests a guarded person who runs from a nearby player and sets the guards on that player.
 * MakePerson configures the controller while the character is inactive; the guards exist after the
 * first step. From then on the person acts at its own decisions, and a zero `target_pos` means it
 * is standing. Tests move the player in or out of the 10 m scare distance and step to the next
 * decision to see the reaction.
 */
#include <cmath>

#include "game/ai/AIPresidentController.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AIChar;
using game::AIPresidentController;

class Guards : public aitest::AiTest {
protected:
  AIPresidentController* MakePerson(const Vector3& at, int guards) {
    GameObject* go = MakeCharacter("President", at, {.brain = false});
    // MakeCharacter returns an active character, so it is switched off again: the controller must
    // get its template, guard count and scare distance before it wakes.
    go->SetActive(false);
    auto* person = go->AddComponent<AIPresidentController>();
    person->defenderTemplate.path = "templates/Guard";
    person->numberOfDefenders = guards;
    person->scareDistance = 10.0f;
    go->SetActive(true);
    return person;
  }
  // Declaring this name hides the base fixture's StepToDecision for AIChar, so tests in this class
  // and those derived from it can't call that one without qualifying it.
  void StepToDecision(const AIPresidentController* person) {
    for (int i = 0; i < 200; ++i) {
      const float before = person->t1;
      Step(1, aitest::kFrame);
      if (person->t1 < before) return;
    }
    ADD_FAILURE() << "no decision";
  }
};

TEST_F(Guards, GuardsStandAtWholeMetreOffsetsInATenMetreSquare) {
  AIPresidentController* person = MakePerson(Vector3(30.0f, 0.0f, 30.0f), 3);
  Step(1, aitest::kFrame);
  ASSERT_EQ(person->defendersAIs.size(), 3u);
  for (const auto& guard : person->defendersAIs) {
    ASSERT_TRUE(guard);
    // The person stands away from the origin on purpose: guards placed around the world's zero
    // point would show offsets near -30 here.
    const Vector3 offset = guard->transform().position() - Vector3(30.0f, 0.0f, 30.0f);
    for (float v : {offset.x, offset.z}) {
      EXPECT_NEAR(v, std::round(v), 0.05f);
      // Whole offsets run from -5 to 4, ten values per axis; the extra 0.05 allows for bodies
      // settling on the ground.
      EXPECT_GE(v, -5.05f);
      EXPECT_LE(v, 4.05f);
    }
    EXPECT_FALSE(guard->Fighting_mode_ai());
  }
}

TEST_F(Guards, APlayerCloseByScaresThePersonAwayAndSendsEveryGuardAtThePlayer) {
  GameObject* player = MakePlayer(Vector3(60.0f, 0.0f, 0.0f));
  AIPresidentController* person = MakePerson(Vector3(0.0f), 3);
  Step(1, aitest::kFrame);
  ASSERT_EQ(person->defendersAIs.size(), 3u);
  GameObject* other = MakeCharacter("Other", Vector3(0.0f, 0.0f, -30.0f), {.brain = false});
  // One guard is already busy with somebody else, so the later check also proves that the order
  // replaces an existing target.
  person->defendersAIs[0]->SetAttakedTarged(other);
  StepToDecision(person);
  EXPECT_EQ(person->target_pos, Vector3(0.0f));  // the player is far: it stands
  EXPECT_EQ(person->defendersAIs[1]->target_for_attake.Get(), nullptr);

  player->transform().SetPosition(Vector3(6.0f, 0.0f, 0.0f));
  StepToDecision(person);
  for (const auto& guard : person->defendersAIs) {
    EXPECT_TRUE(guard->Fighting_mode_ai());
    EXPECT_EQ(guard->target_for_attake.Get(), player);
  }
  // Straight away from the player, 25 m out.
  ASSERT_NE(person->target_pos, Vector3(0.0f));
  // The player is at x = 6, so away means negative x, around -25. The looser bound of -10 leaves
  // room for a point that isn't exact.
  EXPECT_LT(person->target_pos.x, -10.0f);
  EXPECT_NEAR(glm::length(person->MoveVector()), 0.9f, 1e-4f);
}

TEST_F(Guards, AFleeingPersonStopsAtItsPointAndFleesAgainWhenThePlayerFollows) {
  GameObject* player = MakePlayer(Vector3(5.0f, 0.0f, 0.0f));
  AIPresidentController* person = MakePerson(Vector3(0.0f), 0);
  StepToDecision(person);
  StepToDecision(person);
  const Vector3 point = person->target_pos;
  ASSERT_NE(point, Vector3(0.0f));
  // Far beyond the scare distance, so the person finishes its run without picking a new point on
  // the way.
  player->transform().SetPosition(Vector3(200.0f, 0.0f, 0.0f));
  // Arrival shows as `target_pos` going back to zero; the limit of 30 decisions ends the wait if
  // that never happens, and the assertion below then fails.
  for (int i = 0; i < 30 && person->target_pos != Vector3(0.0f); ++i) StepToDecision(person);
  ASSERT_EQ(person->target_pos, Vector3(0.0f));
  EXPECT_LT(glm::distance(person->transform().position(), point), 1.5f);
  StepToDecision(person);
  EXPECT_EQ(person->target_pos, Vector3(0.0f));  // nobody near: it stays

  player->transform().SetPosition(person->transform().position() + Vector3(4.0f, 0.0f, 0.0f));
  StepToDecision(person);
  EXPECT_NE(person->target_pos, Vector3(0.0f));
  EXPECT_FALSE(person->Fighting_mode_ai());  // it only runs
}

class GuardsOnTheStreet : public Guards {
protected:
  // The base constructor has already created the ground, so renaming is enough. Nothing but the
  // name differs from the other guard tests, where the ground is called "Terrain" and fleeing
  // works.
  GuardsOnTheStreet() { ground_->SetName("Street"); }
};

TEST_F(GuardsOnTheStreet, WithNoOpenGroundThePersonStaysButStillSendsItsGuards) {
  GameObject* player = MakePlayer(Vector3(5.0f, 0.0f, 0.0f));
  AIPresidentController* person = MakePerson(Vector3(0.0f), 2);
  StepToDecision(person);
  StepToDecision(person);
  EXPECT_EQ(person->target_pos, Vector3(0.0f));
  EXPECT_EQ(glm::length(person->MoveVector()), 0.0f);
  // Sending the guards doesn't depend on finding a place to flee to.
  for (const auto& guard : person->defendersAIs) EXPECT_EQ(guard->target_for_attake.Get(), player);
}

}  // namespace
