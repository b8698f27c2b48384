/*
 * Checks who counts as a fighter in the registry and how far a fight alarms a peaceful brain.
 * Fighters enter the list by FigthingOn or by taking a hit, and leave it by dying or by losing
 * their brain. The alarm tests pin the fighter in place by emptying its stamina, then wait for the
 * pedestrian's next decision, since that is when it looks around.
 */
#include "game/ai/FighterRegistry.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::Vector3;
using game::AIChar;
using game::FighterRegistry;

class FighterList : public aitest::AiTest {};

TEST_F(FighterList, AFighterIsListedOnceUntilItDies) {
  AIChar* a = MakeFighter("A", Vector3(0.0f));
  AIChar* b = MakeFighter("B", Vector3(30.0f, 0.0f, 0.0f));
  EXPECT_EQ(FighterRegistry::Current().count(), 0);
  a->FigthingOn();
  a->FigthingOn();
  b->GetComponent<game::CharLife>()->SetDamage(10.0f, 0.0f);  // a hit wakes it
  EXPECT_EQ(FighterRegistry::Current().count(), 2);
  // The first hit left 90 of 100 life, so this one kills. The step after it lets the registry
  // catch up before the count is read.
  b->GetComponent<game::CharLife>()->SetDamage(500.0f, 0.0f);
  Step(1, aitest::kFrame);
  EXPECT_EQ(FighterRegistry::Current().count(), 1);
  // Destruction is completed by the following step, so the count is read only after it.
  engine::Destroy(&a->gameObject());
  Step(1, aitest::kFrame);
  EXPECT_EQ(FighterRegistry::Current().count(), 0);
}

TEST_F(FighterList, AFighterWhoseBrainIsRemovedNoLongerAlarmsItsNeighbours) {
  AIChar* fighter = MakeFighter("Fighter", Vector3(10.0f, 0.0f, 0.0f));
  AIChar* pedestrian = MakeFighter("Pedestrian", Vector3(0.0f));
  fighter->FigthingOn();
  fighter->GetComponent<game::ThirdPersonCharacter>()->staminaParam = 0.0f;  // stands where it is
  // Destroys the AIChar component alone: the body stays 10 m from the pedestrian, well inside
  // alarm range, so only the missing brain can explain the calm.
  engine::Destroy(fighter);
  Step(1, aitest::kFrame);
  EXPECT_EQ(FighterRegistry::Current().count(), 0);
  StepToDecision(pedestrian);
  EXPECT_FALSE(pedestrian->Fighting_mode_ai());
}

struct AlarmCase {
  float distance;  // between the roots; the body is 0.3 m in radius
  bool joins;
};

class AlarmEdge : public aitest::AiTest, public ::testing::WithParamInterface<AlarmCase> {};

// What alarms a peaceful brain is a fighter's body touching the 50 m
// sphere, not its root inside it.
TEST_P(AlarmEdge, APeacefulBrainJoinsAFighterWhoseBodyTouchesTheAlarmSphere) {
  const AlarmCase c = GetParam();
  AIChar* fighter = MakeFighter("Fighter", Vector3(c.distance, 0.0f, 0.0f));
  AIChar* pedestrian = MakeFighter("Pedestrian", Vector3(0.0f));
  fighter->FigthingOn();
  // Set before any step runs, because a fighter that walked would change the distance being
  // tested.
  fighter->GetComponent<game::ThirdPersonCharacter>()->staminaParam = 0.0f;  // exhausted: stands still
  StepToDecision(pedestrian);
  EXPECT_EQ(pedestrian->Fighting_mode_ai(), c.joins) << c.distance;
}

// The two middle cases bracket the edge: at 50.2 m the near side of the body is at 49.9 m and
// touches the sphere, at 50.6 m it is at 50.3 m and misses. Testing the root instead would turn
// the 50.2 case false.
INSTANTIATE_TEST_SUITE_P(Distances, AlarmEdge,
                         ::testing::Values(AlarmCase{30.0f, true}, AlarmCase{50.2f, true}, AlarmCase{50.6f, false},
                                           AlarmCase{58.0f, false}));

}  // namespace
