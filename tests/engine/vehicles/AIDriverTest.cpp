// AI drivers: following the way-point graph, stopping where it ends,
// keeping the speed limit and stopping for what is in the lane.

#include <cmath>
#include <vector>

#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/SimpleCarController.h"
#include "engine/vehicles/VehicleWayPoint.h"
#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

// A way point as the game's road graph gives them: one successor, or none.
class TestWayPoint final : public engine::Component, public engine::VehicleWayPoint {
public:
  // Counts every request, including one at the end of the road that returns null. The loop test
  // takes the count as the number of times the point was passed.
  TestWayPoint* GetNext() override {
    ++handedOver;
    return next.Get();
  }
  // Left empty on the last point of an open road.
  engine::Ref<TestWayPoint> next;
  int handedOver = 0;
};

class AIDriverTest : public VehicleTest {
protected:
  // Way points at `positions`, each leading to the following one (and the
  // last to the first when `loop`).
  std::vector<TestWayPoint*> MakeRoad(const std::vector<Vector3>& positions, bool loop) {
    std::vector<TestWayPoint*> points;
    for (const Vector3& p : positions) {
      engine::GameObject* go = engine::GameObject::Create("Waypoint");
      go->transform().SetPosition(p);
      points.push_back(go->AddComponent<TestWayPoint>());
    }
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // list. Closing the loop needs at least one point, as back() and front() are undefined on an
    // empty vector.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i]->next = points[i + 1];
    if (loop) points.back()->next = points.front();
    return points;
  }
  engine::CarAIDriver* AddDriver(Car& car, TestWayPoint* first) {
    auto* driver = car.object->AddComponent<engine::CarAIDriver>();
    // The target is the game object that carries the way point, not the component. As the driver
    // moves along the road it replaces this field with the next point's object.
    driver->target = &first->gameObject();
    return driver;
  }
};

TEST_F(AIDriverTest, FollowsTheLoopHandingOverWithinFourMetres) {
  MakeGround();
  std::vector<TestWayPoint*> road =
      MakeRoad({{0, 0, 30}, {30, 0, 60}, {60, 0, 30}, {60, 0, -30}, {30, 0, -60}, {0, 0, -30}}, true);
  Car car = MakeCar({0.0f, 0.0f, 0.0f});
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  driver->limitSpeed = true;
  driver->maxSpeed = 40.0f;
  // Read before any frame has run, so the flag has to be set as soon as the driver is added.
  EXPECT_TRUE(car.controller->AIController) << "an enabled driver marks the car AI-driven";
  std::vector<float> nearest(road.size(), 1e9f);
  // A lap is about 290 m. At 40 km/h, or 11.1 m/s, 60 s cover at most about 667 m, and the last
  // point comes up for the second time after about 550 m. A shorter run or a lower limit would
  // break the two-pass check.
  for (int i = 0; i < 60 * kStepsPerSecond; ++i) {
    Step();
    for (std::size_t p = 0; p < road.size(); ++p) {
      const Vector3 d = road[p]->transform().position() - car.position();
      // Distance over the ground only; height is left out.
      nearest[p] = std::min(nearest[p], std::hypot(d.x, d.z));
    }
  }
  for (std::size_t p = 0; p < road.size(); ++p) {
    EXPECT_GE(road[p]->handedOver, 2) << "way point " << p << " passed on every lap";
    EXPECT_LT(nearest[p], engine::SimpleCarAIDriver::kHandOverDistance) << "way point " << p;
  }
}

TEST_F(AIDriverTest, KeepsItsSpeedLimit) {
  MakeGround(2000.0f);
  // The only way point is 1800 m ahead. 30 s at 50 km/h cover about 417 m, so arriving cannot be
  // what holds the speed down.
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 900}}, false);
  Car car = MakeCar({0.0f, 0.0f, -900.0f});
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  driver->limitSpeed = true;
  driver->maxSpeed = 50.0f;
  float fastest = 0.0f;
  for (int i = 0; i < 30 * kStepsPerSecond; ++i) {
    Step();
    fastest = std::max(fastest, car.speed());
  }
  // speed() is in m/s and the limit in km/h, hence the factor 3.6. The car must come close to the
  // limit as well as stay under it, or a driver that crawled would pass.
  EXPECT_GT(car.speed() * 3.6f, 44.0f);
  EXPECT_LT(fastest * 3.6f, 51.0f);
  driver->limitSpeed = false;
  Seconds(20.0f);
  EXPECT_GT(car.speed() * 3.6f, 80.0f) << "without the limit it runs at the car's top speed";
}

TEST_F(AIDriverTest, StopsWhereTheRoadEnds) {
  MakeGround();
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 40}, {0, 0, 80}}, false);
  Car car = MakeCar();
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  Seconds(30.0f);
  EXPECT_TRUE(driver->arrived());
  EXPECT_LT(std::abs(car.speed()), 0.2f);
  EXPECT_NEAR(car.position().z, 80.0f, engine::SimpleCarAIDriver::kHandOverDistance);
  // The target has moved on from the first point and is kept after arrival, not cleared.
  EXPECT_EQ(driver->target.Get(), &road[1]->gameObject()) << "the last way point stays the target";
}

TEST_F(AIDriverTest, BrakesForAWallInItsLane) {
  MakeGround();
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 150}}, false);
  MakeWall({0.0f, 1.0f, 60.0f}, {6.0f, 2.0f, 1.0f});
  Car car = MakeCar();
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  driver->limitSpeed = true;
  driver->maxSpeed = 40.0f;
  Seconds(20.0f);
  EXPECT_LT(std::abs(car.speed()), 0.3f);
  // The wall is 1 m thick and centred at z = 60, so its near face is at 59.5. The car's front is
  // taken as 2.1 m ahead of its position: a car at z = 56 would leave a gap of 1.4 m.
  const float frontToWall = 59.5f - (car.position().z + 2.1f);
  EXPECT_GT(frontToWall, 0.2f) << "stopped short of it";
  // Bounds the gap from above too, so stopping far too early also fails.
  EXPECT_LT(frontToWall, driver->tightRayLength + 0.5f);
  EXPECT_LT(driver->clearanceAhead(), 1.5f);
}

TEST_F(AIDriverTest, SteersAwayFromWhatIsBesideItsLine) {
  MakeGround();
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 150}}, false);
  // A wall along the road just right of the car's line.
  MakeWall({2.2f, 1.0f, 40.0f}, {0.5f, 2.0f, 50.0f});
  Car car = MakeCar();
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  driver->limitSpeed = true;
  driver->maxSpeed = 30.0f;
  // The wall is on the positive x side and the way point at x = 0. Keeping the minimum from 0
  // records only movement away from the wall, even if the car swings back later.
  float leftmost = 0.0f;
  for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
    Step();
    leftmost = std::min(leftmost, car.position().x);
  }
  EXPECT_LT(leftmost, -0.3f);
}

TEST_F(AIDriverTest, SwitchedOffTheCarCoastsToRestAndNoLongerCountsAsAIDriven) {
  MakeGround();
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 200}}, false);
  Car car = MakeCar();
  engine::CarAIDriver* driver = AddDriver(car, road[0]);
  Seconds(4.0f);
  // Without real speed here, the slowing down checked below would prove nothing.
  ASSERT_GT(car.speed(), 5.0f);
  // Disabling has to clear the AI flag and the gas within the call, since both are checked before
  // another step.
  driver->SetEnabled(false);
  EXPECT_FALSE(car.controller->AIController);
  EXPECT_EQ(car.controller->gasInput, 0.0f);
  const float before = car.speed();
  Seconds(1.0f);
  EXPECT_LT(car.speed(), before);
}

TEST_F(AIDriverTest, ClearingTheAIFlagLetsGoOfThePedals) {
  MakeGround();
  std::vector<TestWayPoint*> road = MakeRoad({{0, 0, 200}}, false);
  Car car = MakeCar();
  AddDriver(car, road[0]);
  Seconds(4.0f);
  ASSERT_GT(car.controller->gasInput, 0.0f);
  // The driver itself stays enabled here. Unlike disabling it, clearing the flag takes a step
  // before the pedal is released.
  car.controller->AIController = false;
  Step();
  EXPECT_EQ(car.controller->gasInput, 0.0f);
  const float before = car.speed();
  Seconds(1.0f);
  EXPECT_LT(car.speed(), before);
}

TEST_F(AIDriverTest, TheSimplePackageDrivesToAPlainTargetAndStopsThere) {
  MakeGround();
  engine::GameObject* goal = engine::GameObject::Create("Goal");
  goal->transform().SetPosition({20.0f, 0.0f, 60.0f});
  Car car = MakeCar();
  // Removes the controller that MakeCar supplied, so that the simple one alone drives the car.
  // car.controller must not be used after this.
  engine::Destroy(car.controller);
  auto* controller = car.object->AddComponent<engine::SimpleCarController>();
  controller->topSpeed = 40.0f;
  auto* driver = car.object->AddComponent<engine::SimpleCarAIDriver>();
  // The goal has no way-point component, so it is simply the place to stop at.
  driver->target = goal;
  float fastest = 0.0f;
  for (int i = 0; i < 30 * kStepsPerSecond; ++i) {
    Step();
    fastest = std::max(fastest, car.speed());
  }
  // Allows 0.5 km/h above the top speed of 40.
  EXPECT_LT(fastest * 3.6f, 40.5f);
  EXPECT_LT(std::abs(car.speed()), 0.2f);
  const Vector3 d = goal->transform().position() - car.position();
  EXPECT_LT(std::hypot(d.x, d.z), 3.0f);
}

TEST_F(AIDriverTest, WithoutATargetItStopsAndWaits) {
  MakeGround();
  Car car = MakeCar();
  // Gets the car rolling with the gas held down. The driver added afterwards has no target and
  // must override that input to bring the car to rest.
  car.controller->gasInput = 1.0f;
  Seconds(3.0f);
  car.object->AddComponent<engine::CarAIDriver>();
  Seconds(8.0f);
  EXPECT_LT(std::abs(car.speed()), 0.2f);
}

}  // namespace
}  // namespace vehicletest
