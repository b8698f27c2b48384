/*
 * Sends one character to a goal straight behind a wall and checks that it goes round, stops near
 * the goal, and stays put once its target is cleared. The walker gets its agent and control while
 * inactive and is activated before the target is set.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AICharacterControl.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class NavControl : public aitest::AiTest {};

TEST_F(NavControl, ACharacterWalksAroundAWallToItsTargetAndStopsThere) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
  wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(12.0f, 3.0f, 0.6f));
  GameObject* walker = MakeCharacter("Walker", Vector3(0.0f, 0.0f, -4.0f), {.brain = false});
  walker->SetActive(false);
  walker->AddComponent<engine::NavMeshAgent>()->stoppingDistance = 0.8f;
  auto* control = walker->AddComponent<game::AICharacterControl>();
  walker->SetActive(true);
  GameObject* goal = GameObject::Create("Goal");
  goal->transform().SetPosition(Vector3(0.0f, 0.0f, 4.0f));
  control->SetTarget(goal);

  // The wall is 12 wide and centred on x = 0, so its ends lie at x = -6 and x = 6; a path that
  // gets past 6 on either side has gone round.
  float farthestX = 0.0f;
  for (int i = 0; i < 40 * 50; ++i) {
    Step(1, aitest::kFrame);
    farthestX = std::max(farthestX, std::abs(walker->transform().position().x));
  }
  const Vector3 at = walker->transform().position();
  EXPECT_LT(glm::distance(Vector3(at.x, 0.0f, at.z), Vector3(0.0f, 0.0f, 4.0f)), 1.5f);
  EXPECT_GT(farthestX, 6.0f);  // round the wall's end

  control->SetTarget(nullptr);
  StepSeconds(1.0);
  const Vector3 rest = walker->transform().position();
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(walker->transform().position(), rest), 0.05f);
}

}  // namespace
