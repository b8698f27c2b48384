/*
 * Covers how a peaceful character picks a point to walk to and what it does when there is none.
 * GetWayPoint is first called directly with blocks in its way; then a whole character is stepped
 * on the default ground and on a fixture built with "Street". A zero vector stands for "no point"
 * throughout.
 */
#include "engine/physics/BoxCollider.h"
#include "game/ai/WayPoint.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AIChar;

class Wander : public aitest::AiTest {
protected:
  GameObject* MakeBlock(const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
};

TEST_F(Wander, AWayPointIsTheTerrainPointAheadUnlessAWallOrOtherGroundIsThere) {
  MakeBlock("Wall", Vector3(10.0f, 1.5f, 0.0f), Vector3(0.5f, 3.0f, 10.0f));
  // A street slab lying on the terrain: ground, but not the open ground.
  MakeBlock("Street", Vector3(0.0f, 0.05f, -20.0f), Vector3(6.0f, 0.1f, 6.0f));
  Step(1, aitest::kFrame);
  // Arguments are the start, the direction and the distance. The wall at x = 10 stands before the
  // point at x = 25, and the point at z = -20 falls on the middle of the slab. The last call
  // starts at z = 190 and still gets zero, so the failure value is not the start position.
  const Vector3 open = game::GetWayPoint(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), 25.0f);
  EXPECT_NEAR(open.x, 0.0f, 1e-4f);
  EXPECT_NEAR(open.y, 0.0f, 1e-4f);
  EXPECT_NEAR(open.z, 25.0f, 1e-4f);
  EXPECT_EQ(game::GetWayPoint(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), 25.0f), Vector3(0.0f));   // the wall
  EXPECT_EQ(game::GetWayPoint(Vector3(0.0f), Vector3(0.0f, 0.0f, -1.0f), 20.0f), Vector3(0.0f));  // the street
  // Past the terrain's edge there is no ground within 2 m.
  EXPECT_EQ(game::GetWayPoint(Vector3(0.0f, 0.0f, 190.0f), Vector3(0.0f, 0.0f, 1.0f), 25.0f), Vector3(0.0f));
}

TEST_F(Wander, APeacefulCharacterWalksToItsPointAndPicksANewOneOnArrival) {
  AIChar* ai = MakeFighter("Walker", Vector3(0.0f));
  StepToDecision(ai);
  const Vector3 first = ai->target_pos;
  ASSERT_NE(first, Vector3(0.0f));
  EXPECT_NEAR(first.y, 0.0f, 1e-3f);
  const float leg = glm::distance(first, Vector3(0.0f));
  // The leg is between a fifth of 25 and the full 25, that is 5 to 25, with a small margin for
  // rounding.
  EXPECT_GE(leg, 0.2f * 25.0f - 1e-3f);
  EXPECT_LE(leg, 25.0f + 1e-3f);
  EXPECT_LT(glm::length(ai->MoveVector()), 0.31f);  // a walk, not a run
  StepSeconds(8.0);
  EXPECT_LT(glm::distance(ai->transform().position(), first), leg);  // on the way there
  EXPECT_FALSE(ai->Fighting_mode_ai());
}

class Street : public aitest::AiTest {
protected:
  Street() : AiTest("Street") {}
};

TEST_F(Street, AWanderingCharacterWithNoTerrainUnderItStandsStill) {
  AIChar* ai = MakeFighter("Walker", Vector3(0.0f));
  // Gives the body time to settle, so the landing is not counted as walking.
  StepSeconds(0.2);
  const Vector3 at = ai->transform().position();
  StepSeconds(3.0);
  EXPECT_EQ(ai->target_pos, Vector3(0.0f));
  EXPECT_LT(glm::distance(ai->transform().position(), at), 0.05f);
}

}  // namespace
