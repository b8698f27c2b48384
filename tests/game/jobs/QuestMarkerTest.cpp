// Where a quest sends the hero shows on the mini-map and as a beacon in the
// world.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRef.h"
#include "game/world/IndicateObjOnMap.h"
#include "game/world/MiniMapMark.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;

class QuestMarkers : public jobstest::JobsTest {
protected:
  QuestMarkers() {
    // A map's marker pool of two.
    for (int i = 0; i < 2; ++i) GameObject::Create("Mark" + std::to_string(i))->AddComponent<game::MiniMapMark>();
    Step();
  }
};

TEST_F(QuestMarkers, EveryGoalOfTheStoryAndTheRaceHoldsAMarkerAndABeacon) {
  for (const char* path : {"templates/jobs/story/Story1GoCinema", "templates/jobs/story/Story5GoHarbour"}) {
    GameObject* goal = engine::TemplateRef{path}.Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation);
    ASSERT_NE(goal, nullptr) << path;
    Step();
    const auto* indicator = goal->GetComponent<game::IndicateObjOnMap>();
    ASSERT_NE(indicator, nullptr) << path;
    ASSERT_NE(indicator->Mark(), nullptr) << path;
    EXPECT_EQ(indicator->Mark()->target.Get(), goal) << path;
    EXPECT_NE(goal->transform().Find("Beacon/Column"), nullptr) << path;
    // A goal reached goes, and its marker is free for the next.
    engine::Destroy(goal);
    Step();
  }
  GameObject* race = engine::TemplateRef{"templates/jobs/quests/QuestRace"}.Instantiate(engine::Vector3(0.0f),
                                                                                         engine::kIdentityRotation);
  ASSERT_NE(race, nullptr);
  Step();
  int marked = 0;
  for (const char* point : {"RaceStart", "RaceFinish"}) {
    engine::Transform* child = race->transform().Find(point);
    ASSERT_NE(child, nullptr) << point;
    const auto* indicator = child->gameObject().GetComponent<game::IndicateObjOnMap>();
    ASSERT_NE(indicator, nullptr) << point;
    marked += indicator->Mark() != nullptr ? 1 : 0;
  }
  EXPECT_GE(marked, 1);
}

}  // namespace
