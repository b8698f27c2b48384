/*
 * Tests runaway cars from two sides: a quest that is won by stopping one in sight of the camera,
 * and the generator that sets their top speed by the player's level. Both use the fixture's short
 * loop of way points, where the cars start and find their heading, and its tagged main camera,
 * whose distance decides whether a stop counts. The physics runs for real, so the car is halted
 * with its brake and given time to stand still.
 */
#include <set>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/StopTheCarJob.h"
#include "game/progress/CharParameters.h"
#include "game/world/CarWayPoint.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A straight road north: way points at z = 0, 60 and 120, each leading to
// the next; the last leads back to the first.
class Runaway : public jobstest::JobsTest {
protected:
  Runaway() {
    GameObject* ground = GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({600.0f, 1.0f, 600.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    std::vector<game::CarWayPoint*> road;
    for (int i = 0; i < 3; ++i) {
      GameObject* point = GameObject::Create("Waypoint" + std::to_string(i));
      point->transform().SetPosition(Vector3(0.0f, 0.0f, 60.0f * static_cast<float>(i)));
      road.push_back(point->AddComponent<game::CarWayPoint>());
    }
    // Links are made in a second pass because each point needs the next one to exist; the
    // remainder turns index 3 back to 0.
    for (std::size_t i = 0; i < road.size(); ++i) road[i]->list_otm.emplace_back(road[(i + 1) % road.size()]);
    camera_ = GameObject::Create("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<engine::Camera>();
  }
  static engine::GameObject* Car() { return GameObject::Find("RunawayCar"); }
  GameObject* camera_ = nullptr;
};

TEST_F(Runaway, ARunawayCarStoppedNearTheCameraCompletesItsQuestAndGoesThreeSecondsLater) {
  GameObject* questObject =
      engine::TemplateRef{"tests/jobs/QuestStopCar"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
  game::BaseQuest* quest = questObject->GetComponent<game::BaseQuest>();
  const engine::Ref<game::BaseQuest> questAlive(quest);  // its object goes at the end of the frame that ends it
  Step(1, jobstest::kFrame);
  GameObject* car = Car();
  ASSERT_NE(car, nullptr);
  const engine::Ref<GameObject> carRef(car);
  auto* body = car->GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(glm::length(body->velocity()), 10.0f, 0.5f);
  EXPECT_TRUE(car->GetComponent<engine::CarAIDriver>()->enabled());
  EXPECT_GT(car->transform().forward().z, 0.99f);  // towards the next way point

  // Halted far from the camera: nobody saw it stop.
  camera_->transform().SetPosition(car->transform().position() + Vector3(40.0f, 2.0f, 0.0f));
  // The driver goes off first, so that it does not work against the handbrake.
  car->GetComponent<engine::CarAIDriver>()->SetEnabled(false);
  car->GetComponent<engine::VehicleController>()->handbrakeInput = true;
  StepSeconds(6.0);
  // Makes sure the car really stands, so that the unfinished quest below can only be due to the
  // distance.
  ASSERT_LT(glm::length(body->velocity()), 0.5f);
  EXPECT_FALSE(quest->finished());

  // The car has not moved; only the camera has, from about 40 units away to about 10, and one
  // frame is enough for the quest to end.
  camera_->transform().SetPosition(car->transform().position() + Vector3(10.0f, 2.0f, 0.0f));
  Step(1, jobstest::kFrame);
  EXPECT_FALSE(questAlive);  // ended and gone
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 40);
  // 2.9 s and then 0.2 s more put the two looks on either side of the three seconds.
  StepSeconds(2.9);
  EXPECT_TRUE(carRef);
  StepSeconds(0.2);
  EXPECT_FALSE(carRef);
}

struct SpeedCase {
  int level;
  float topSpeed;
};

// Runaway is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RunawaySpeed : public Runaway, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RunawaySpeed, TheGeneratorsRunawayCarsTopSpeedGrowsWithThePlayersLevel) {
  const SpeedCase c = GetParam();
  GameObject* player = GameObject::Create("Player");
  player->AddComponent<game::CharParameters>();
  game::AchievementsManager::SetCurrentLvl(c.level);
  GameObject* go = GameObject::Create("Jobs");
  auto* generator = go->AddComponent<game::JobsGenerator>();
  generator->prefs = {{"tests/jobs/EnemyPair"}, {"tests/jobs/RunawayCar"}};
  // Both kinds are drawn in turn; only the car kind counts here.
  std::set<int> starts;
  // Draws are random, so the loop runs until two start points have been seen, with 30 tries as its
  // bound.
  for (int i = 0; i < 30 && starts.size() < 2; ++i) {
    // A timer already past the interval makes the generator draw a job in the very next frame.
    generator->timer = generator->interval + 1.0f;
    Step(1, jobstest::kFrame);
    GameObject* job = generator->curJob.Get();
    ASSERT_NE(job, nullptr);
    if (auto* controller = job->GetComponent<engine::VehicleController>()) {
      EXPECT_FLOAT_EQ(controller->topSpeed, c.topSpeed);
      // The half added before the cut rounds to the nearest whole number, so a car at 59.8 counts
      // as 60 and small shifts in its first frame do not matter.
      starts.insert(static_cast<int>(job->transform().position().z + 0.5f));
    }
    engine::Destroy(job);
    // Destroying the job is not the whole of it: Complete tells the generator it is over, so the
    // next round can draw again.
    generator->Complete();
  }
  EXPECT_EQ(starts, (std::set<int>{0, 60}));  // never the last way point
}

// The two cases fit 20 plus 10 for each level: level 5 gives 20 + 50 = 70.
INSTANTIATE_TEST_SUITE_P(Levels, RunawaySpeed, ::testing::Values(SpeedCase{0, 20.0f}, SpeedCase{5, 70.0f}));

}  // namespace
