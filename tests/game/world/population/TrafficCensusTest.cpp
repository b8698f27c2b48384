// What the `traffic` command counts.

#include "engine/core/Console.h"
#include "engine/core/TemplateRef.h"
#include "engine/vehicles/CarAIDriver.h"
#include "game/world/CarWayPoint.h"
#include "game/world/TrafficCensus.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

using game::TrafficCensus;

class TrafficCensusTest : public PopulationTest {
protected:
  TrafficCensusTest() {
    GameObject* lanes = GameObject::Create("Lanes");
    auto* a = Point("A", {0, 0.5f, 20}, &lanes->transform())->AddComponent<game::CarWayPoint>();
    auto* b = Point("B", {0, 0.5f, 120}, &lanes->transform())->AddComponent<game::CarWayPoint>();
    a->list_otm = {b};
    census_ = GameObject::Create("Traffic")->AddComponent<TrafficCensus>();
  }
  // A car standing where it is, its driver aiming at a plain target beside
  // it (so it stays), or no driver at all.
  GameObject* Car(const Vector3& at, bool driven) {
    GameObject* car = engine::TemplateRef{"tests/world/TestCar"}.Instantiate(at, engine::Quaternion(1, 0, 0, 0));
    if (driven) {
      auto* driver = car->GetComponent<engine::CarAIDriver>();
      driver->SetEnabled(true);
      driver->SetTarget(Point("Here", at, nullptr));
    }
    return car;
  }

  TrafficCensus* census_ = nullptr;
};

TEST_F(TrafficCensusTest, CountsParkedDrivingStuckAndOffTheRoadGraphCars) {
  census_->stuckAfter = 3.0f;
  census_->offGraphAfter = 1.0f;
  Car({0, 0, 40}, false);
  Car({1, 0, 60}, true);   // on the lane, standing
  Car({30, 0, 60}, true);  // 30 m off the lane, standing
  Step();
  StepSeconds(1.6);
  EXPECT_EQ(census_->counts().parked, 1);
  EXPECT_EQ(census_->counts().offGraph, 1);
  EXPECT_EQ(census_->counts().driving, 1);
  StepSeconds(2.5);
  EXPECT_EQ(census_->counts().stuck, 2);
  EXPECT_GE(census_->longestStanding(), 3.0f);
  EXPECT_GE(census_->longestOffGraph(), 3.0f);
  EXPECT_EQ(engine::Console::Execute("traffic"), "cars driving 0 parked 1 stuck 2 off-graph 0; pedestrians 0");
  EXPECT_NEAR(census_->DistanceToGraph({30, 0, 60}), 30.0f, 1e-3f);
  EXPECT_NEAR(census_->DistanceToGraph({3, 0, 10}), std::sqrt(9.0f + 100.0f), 1e-3f);
}

TEST_F(TrafficCensusTest, TheCommandNeedsACensusAndNoArguments) {
  EXPECT_EQ(engine::Console::Execute("traffic now"), "error: traffic: usage: traffic");
  engine::Destroy(&census_->gameObject());
  Step();
  EXPECT_EQ(engine::Console::Execute("traffic"), "error: traffic: no traffic census in this scene");
}

}  // namespace
}  // namespace population
