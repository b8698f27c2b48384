// The car spawners: parked and driving cars, the whole-graph spawner's
// rules, and traffic that follows the lanes and stops for a person.

#include <algorithm>
#include <vector>

#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/world/CarGenerator.h"
#include "game/world/CarWayPoint.h"
#include "game/world/EmptyCarsGenerator.h"
#include "game/world/TrafficCarsGenerator.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

using engine::CarAIDriver;
using engine::CarController;
using game::CarWayPoint;

// The one template for all spawners here, so differences between the cars come from the spawner
// and not from the model.
const engine::TemplateRef kTestCar{"tests/world/TestCar"};

class CarSpawnersTest : public PopulationTest {
protected:
  // A closed rectangle of lanes, driven clockwise seen from above:
  // corners and a point halfway along each side.
  std::vector<CarWayPoint*> Loop(const Vector3& centre, float halfX, float halfZ) {
    GameObject* lanes = GameObject::Create("Lanes");
    // The order of the corners sets the driving direction, since each point is later linked to the
    // one after it.
    const Vector3 corners[] = {{-halfX, 0, -halfZ}, {-halfX, 0, halfZ}, {halfX, 0, halfZ}, {halfX, 0, -halfZ}};
    std::vector<CarWayPoint*> points;
    for (int i = 0; i < 4; ++i) {
      const Vector3 a = centre + corners[i], b = centre + corners[(i + 1) % 4];
      // Each side adds its first corner and its middle. Its last corner is the next side's first,
      // so four sides give eight points without duplicates.
      for (const Vector3& at : {a, (a + b) * 0.5f}) {
        GameObject* point = Point("WP_" + std::to_string(points.size()), at + Vector3(0, 0.5f, 0), &lanes->transform());
        points.push_back(point->AddComponent<CarWayPoint>());
      }
    }
    // A second pass, because a point can be linked only once its successor exists. The remainder
    // joins the last point to the first and closes the loop.
    for (std::size_t i = 0; i < points.size(); ++i) {
      CarWayPoint* next = points[(i + 1) % points.size()];
      points[i]->list_otm = {next};
      // Turns the point along its lane, towards where a car from it will drive.
      points[i]->transform().LookAt(next->transform().position());
    }
    return points;
  }
};

TEST_F(CarSpawnersTest, ATrafficCarDrivesAtHalfToAllOfMaxSpeedTowardsTheNextWayPointAlreadyRolling) {
  const std::vector<CarWayPoint*> loop = Loop({0, 0, -60}, 40, 20);
  auto* generator = GameObject::Create("Traffic")->AddComponent<game::TrafficCarsGenerator>();
  generator->templates = {kTestCar};
  generator->maxSpeed = 40.0f;
  // The generator hands this to the driver as the radius at which a way point counts as passed,
  // which is checked below as 2.
  generator->accuracy = 2;
  Step();
  float lowest = 1e9f, highest = -1e9f;
  // With eight points in the loop, 24 cars start three times from each, so corners and midpoints
  // are both covered.
  for (int i = 0; i < 24; ++i) {
    CarWayPoint& from = *loop[static_cast<std::size_t>(i) % loop.size()];
    // Called directly, so the test picks the way point and does not wait for the generator's own
    // timing.
    GameObject* car = generator->SpawnNewObject(from.gameObject());
    ASSERT_NE(car, nullptr);
    const auto* driver = car->GetComponent<CarAIDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->isActiveAndEnabled());
    EXPECT_TRUE(driver->limitSpeed);
    // Half to all of the generator's 40 is 20 to 40.
    EXPECT_GE(driver->maxSpeed, 20.0f);
    EXPECT_LE(driver->maxSpeed, 40.0f);
    lowest = std::min(lowest, driver->maxSpeed);
    highest = std::max(highest, driver->maxSpeed);
    EXPECT_EQ(driver->passRadius, 2.0f);
    EXPECT_EQ(driver->sideRayLength, 3.0f);
    EXPECT_EQ(driver->wideRayLength, 5.0f);
    EXPECT_EQ(driver->tightRayLength, 5.0f);
    EXPECT_EQ(driver->target.Get(), &from.list_otm[0]->gameObject());
    const Vector3 toNext = from.list_otm[0]->transform().position() - car->transform().position();
    // The way points hang 0.5 m above the road, so the height is dropped and only the heading is
    // compared. A dot product above 0.999 means within about 2.6 degrees.
    const Vector3 flat = glm::normalize(Vector3(toNext.x, 0, toNext.z));
    EXPECT_GT(glm::dot(car->transform().forward(), flat), 0.999f);
    const Vector3 v = car->GetComponent<engine::Rigidbody>()->velocity();
    // Read before any step, so the 10 m/s must be given at spawning and cannot come from the
    // engine. It does not depend on the top speed drawn.
    EXPECT_NEAR(glm::dot(v, car->transform().forward()), 10.0f, 1e-3f);
    auto* controller = car->GetComponent<CarController>();
    EXPECT_TRUE(controller->canControl);
    EXPECT_TRUE(controller->engineRunning() || controller->engineStarting());
    // The step completes the removal, so the car is out of the way before the next one is put
    // down.
    engine::Destroy(car);
    Step();
  }
  // The draws must spread over the range and not gather in the middle. If they are even, the
  // chance that none of 24 falls in the lowest quarter is about 0.1 percent.
  EXPECT_LT(lowest, 25.0f);
  EXPECT_GT(highest, 35.0f);
}

TEST_F(CarSpawnersTest, AParkedCarStandsWithItsEngineOffAndNoOneMayDriveIt) {
  GameObject* spawner = GameObject::Create("CarSpawns");
  // The spawner takes its places from its child points, so the point is made before the component
  // is added.
  Point("CarSpawn_0", {0, 0.5f, -30}, &spawner->transform());
  auto* generator = spawner->AddComponent<game::EmptyCarsGenerator>();
  generator->templates = {kTestCar};
  generator->limit = 1;
  generator->enableOnStart = true;
  Step();
  StepSeconds(3.0);
  // Stops the test if no car was made, because the list is indexed next.
  ASSERT_EQ(generator->trackedCount(), 1);
  GameObject* car = generator->spawnedObjects[0].Get();
  auto* controller = car->GetComponent<CarController>();
  EXPECT_FALSE(controller->engineRunning());
  EXPECT_FALSE(controller->engineStarting());
  EXPECT_FALSE(controller->canControl);
  // The point is 0.5 m up, but the car is expected at ground height below it, within half a metre
  // in all directions.
  EXPECT_LT(glm::distance(car->transform().position(), Vector3(0, 0, -30)), 0.5f);
}

// One way point to judge: where it lies, how many lanes lead on from it, and whether a car may
// appear there. The text names the object and also the failure.
struct RoadGraphCase {
  const char* what;
  Vector3 at;
  int successors;
  bool suits;
};

TEST_F(CarSpawnersTest, TheWholeGraphSpawnerTakesOnlyPlainLanesAheadAtHalfToAllOfItsDistance) {
  // With the spawn distance of 100 the allowed band is 50 to 100 m, so 45 and 101 fall just
  // outside and 75 well inside. The last two points are both about 75 m away and differ only in
  // angle: (70.5, 25.6) is 70 degrees off the view and refused, (65, 37.5) is 60 degrees off and
  // taken.
  const RoadGraphCase cases[] = {
      {"75 m ahead on a plain lane", {0, 0.5f, 75}, 1, true},
      {"75 m ahead at a junction", {0, 0.5f, 75}, 2, false},
      {"75 m ahead at a dead end", {0, 0.5f, 75}, 0, false},
      {"75 m behind", {0, 0.5f, -75}, 1, false},
      {"45 m ahead with spawn distance 100", {0, 0.5f, 45}, 1, false},
      {"101 m ahead", {0, 0.5f, 101}, 1, false},
      {"75 m off at 70 degrees", {70.5f, 0.5f, 25.6f}, 1, false},
      {"75 m off at 60 degrees", {65.0f, 0.5f, 37.5f}, 1, true},
  };
  GameObject* lanes = GameObject::Create("Lanes");
  // The two points that the others lead to. They have no successors and lie 200 m off, so no car
  // is spawned on them, but they do count among the points the spawner goes through.
  auto* end = Point("End", {0, 0.5f, 200}, &lanes->transform())->AddComponent<CarWayPoint>();
  auto* other = Point("Other", {5, 0.5f, 200}, &lanes->transform())->AddComponent<CarWayPoint>();
  std::vector<std::pair<const RoadGraphCase*, CarWayPoint*>> points;
  for (const RoadGraphCase& c : cases) {
    auto* point = Point(c.what, c.at, &lanes->transform())->AddComponent<CarWayPoint>();
    if (c.successors >= 1) point->list_otm.emplace_back(end);
    if (c.successors >= 2) point->list_otm.emplace_back(other);
    // Keeps the address of the entry in the array, which works because the loop variable is a
    // reference. A copy would leave the pointer dangling.
    points.emplace_back(&c, point);
  }
  auto* spawner = GameObject::Create("CarGenerator")->AddComponent<game::CarGenerator>();
  spawner->cars = {kTestCar};
  // Well above the number of suitable points, so the limit does not decide the count.
  spawner->limit = 20;
  Step();
  const engine::Transform& eye = camera_->transform();
  for (const auto& [c, point] : points)
    EXPECT_EQ(spawner->Suits(*point, eye.position(), eye.forward()), c->suits) << c->what;

  // One round of ticks through all ten points (a tick each 0.02 s, and
  // 0.07 s after a spawn) puts one car at each suitable point; going round
  // again, the car still there keeps the next from it.
  StepSeconds(0.4);
  // Ten ticks with two spawns take 8 * 0.02 + 2 * 0.07 = 0.30 s, so 0.4 s is enough for a full
  // round. The expected number is counted from the table, so added cases are included without a
  // change here.
  int expected = 0;
  for (const RoadGraphCase& c : cases) expected += c.suits ? 1 : 0;
  ASSERT_EQ(static_cast<int>(spawner->carsList.size()), expected);
  for (const auto& entry : spawner->carsList) {
    const auto* driver = entry->GetComponent<CarAIDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->target.Get(), &end->gameObject());
    // This spawner gives one fixed top speed, unlike the traffic generator above, which draws one.
    EXPECT_EQ(driver->maxSpeed, 60.0f);
  }
}

TEST_F(CarSpawnersTest, TheWholeGraphSpawnerRemovesACarBeyondOneAndAHalfTimesItsDistance) {
  auto* spawner = GameObject::Create("CarGenerator")->AddComponent<game::CarGenerator>();
  spawner->cars = {kTestCar};
  Step();
  GameObject* far = GameObject::Create("Far");
  // One and a half times 100 is 150, so 151 is just beyond the limit and 149 just inside. Empty
  // objects will do, as the distance is what decides.
  far->transform().SetPosition({0, 0, -151});
  GameObject* near = GameObject::Create("Near");
  near->transform().SetPosition({0, 0, -149});
  // The cars are put into the list by hand, since the spawner removes what it keeps there.
  spawner->carsList = {engine::Ref<GameObject>(far), engine::Ref<GameObject>(near)};
  // Taken before time runs on, as the raw pointer to the far object is not valid once it is
  // removed.
  const engine::Ref<GameObject> farRef(far), nearRef(near);
  StepSeconds(0.2);
  EXPECT_FALSE(farRef);
  EXPECT_TRUE(nearRef);
  // The entry must go from the list as well as the object from the scene, or it would still take
  // up a place under the limit.
  EXPECT_EQ(spawner->carsList.size(), 1u);
}

TEST_F(CarSpawnersTest, TrafficFollowsTheLoopAndStopsShortOfAPersonStandingInTheLane) {
  const std::vector<CarWayPoint*> loop = Loop({0, 0, 60}, 40, 25);
  auto* generator = GameObject::Create("Traffic")->AddComponent<game::TrafficCarsGenerator>();
  generator->templates = {kTestCar};
  generator->maxSpeed = 40.0f;
  Step();
  GameObject* car = generator->SpawnNewObject(loop[0]->gameObject());
  ASSERT_NE(car, nullptr);
  // A lap: every way point is passed, in order, and the car never strays
  // from the lanes.
  std::vector<bool> passed(loop.size(), false);
  // The bound of 3600 frames keeps a stuck car from running the test forever. The loop ends early
  // once the lap is complete.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step();
    const Vector3 p = car->transform().position();
    for (std::size_t i = 0; i < loop.size(); ++i) {
      // Flat distance, as the points hang above the road. A flag once set stays set, so the car
      // need not be near a point at the end.
      if (glm::distance(Vector3(p.x, 0, p.z), loop[i]->transform().position() * Vector3(1, 0, 1)) < 5.0f)
        passed[i] = true;
    }
    // The rectangle is centred at z 60 and reaches 40 m in x and 25 m in z. The first part allows
    // 6 m around the two long-z sides, the second 6 m around the other two, and the limits 31 and
    // 46 add the same 6 m at the corners. At (37, 50), for example, the car is 3 m off the right
    // side, which is allowed.
    const bool onRectangle = (std::abs(std::abs(p.x) - 40.0f) < 6.0f && std::abs(p.z - 60.0f) < 31.0f) ||
                             (std::abs(std::abs(p.z - 60.0f) - 25.0f) < 6.0f && std::abs(p.x) < 46.0f);
    ASSERT_TRUE(onRectangle) << "off the lanes at " << p.x << " " << p.z << " frame " << frame;
    if (std::all_of(passed.begin(), passed.end(), [](bool b) { return b; })) break;
  }
  // Asked again because the loop also ends when its frames run out.
  ASSERT_TRUE(std::all_of(passed.begin(), passed.end(), [](bool b) { return b; }));

  // Someone stands on the way point the car drives to (or the one after,
  // when that is too close to brake for).
  auto* driver = car->GetComponent<CarAIDriver>();
  GameObject* goal = driver->target.Get();
  const auto planar = [](const Vector3& a, const Vector3& b) { return glm::length((a - b) * Vector3(1, 0, 1)); };
  // The car has just passed a point and may be close to its next one. Standing the person there
  // would test braking distance, not whether the car sees him. The point after that is another 25
  // or 40 m along.
  if (planar(goal->transform().position(), car->transform().position()) < 15.0f) {
    goal = &goal->GetComponent<CarWayPoint>()->list_otm[0]->gameObject();
  }
  const Vector3 standAt = goal->transform().position();
  GameObject* person = GameObject::Create("Person");
  person->transform().SetPosition({standAt.x, 0.0f, standAt.z});
  auto* body = person->AddComponent<engine::Rigidbody>();
  // A kinematic body is not pushed by a touch, so the person stays on the spot the distances are
  // measured from.
  body->SetIsKinematic(true);
  auto* capsule = person->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  // Half the height of 1.8 m, so the capsule stands with its foot on the ground.
  capsule->SetCenter({0, 0.9f, 0});
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    Step();
    const Vector3 p = car->transform().position();
    // The smallest distance over all frames counts, so a car that touched the person and then drew
    // back would still be caught.
    closest = std::min(closest, glm::distance(Vector3(p.x, 0, p.z), Vector3(standAt.x, 0, standAt.z)));
  }
  // Half the car's length and the person's radius: 2.5 m is touching.
  EXPECT_GT(closest, 2.5f) << "the car's front reached the person";
  // The upper bound matters as much as the lower. A car that stopped far away, or did not move at
  // all, would also have kept its distance.
  EXPECT_LT(closest, 12.0f) << "the car never came up to the person";
  // The car must also be standing at the end, not creeping on or turning past him.
  EXPECT_LT(car->GetComponent<CarController>()->speed(), 0.5f);
}

}  // namespace
}  // namespace population
