// The typical event end to end, headless: the generator sends a runaway
// car off, the hero punches it, and the job, the rating, the experience,
// the level-ups and the achievements follow.

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/RunawayCarMarker.h"
#include "game/progress/Achievement.h"
#include "game/progress/CharParameters.h"
#include "game/world/CarWayPoint.h"
#include "game/world/UntakeableCar.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AchievementsManager;

// Sets up a world just large enough for the event: flat ground, a closed road for the runaway car
// to follow, a main camera, and the hero 20 m to the side of the first waypoint. Achievement data
// is loaded before the subscriptions are made, and the callbacks add level-ups and unlock rewards
// to counters that the test later compares with the totals.
class TypicalEvent : public jobstest::JobsTest {
protected:
  TypicalEvent() {
    GameObject* ground = GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({600.0f, 1.0f, 600.0f});
    // A box 1 m high centred at -0.5 has its top face at y = 0, the height of the waypoints.
    box->SetCenter({0.0f, -0.5f, 0.0f});
    std::vector<game::CarWayPoint*> road;
    for (int i = 0; i < 3; ++i) {
      GameObject* point = GameObject::Create("Waypoint" + std::to_string(i));
      point->transform().SetPosition(Vector3(0.0f, 0.0f, 80.0f * static_cast<float>(i)));
      road.push_back(point->AddComponent<game::CarWayPoint>());
    }
    // Links the points into a ring at z = 0, 80 and 160; the modulo sends the last one back to the
    // first, so the car never runs out of road.
    for (std::size_t i = 0; i < road.size(); ++i) road[i]->list_otm.emplace_back(road[(i + 1) % road.size()]);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    hero_ = engine::TemplateRef{"templates/Player"}.Instantiate(Vector3(20.0f, 0.1f, 0.0f), engine::kIdentityRotation);
    AchievementsManager::EnsureLoaded();
    levelUps_ = AchievementsManager::OnLevelUp.Subscribe([this](int) { ++levelUpCount_; });
    unlocks_ = AchievementsManager::OnUnlock.Subscribe(
        [this](const game::Achievement& unlocked) { unlockXP_ += unlocked.RewardedXP(); });
  }
  // An unknown id gives -1, which no real progress should equal, so a caller can tell a missing
  // achievement from one at zero.
  static int Progress(const char* id) {
    const game::Achievement* achievement = AchievementsManager::GetAchievementByID(id);
    return achievement != nullptr ? achievement->CurrentProgress() : -1;
  }
  // The hero beside the car's left door, facing it, at the frame of the blow.
  void Punch(GameObject& car) {
    const engine::Transform& t = car.transform();
    hero_->transform().SetPosition(t.position() - t.right() * 1.5f + Vector3(0.0f, -0.4f, 0.0f));
    // The aim point is lowered by the same 0.4 as the hero, so he looks level at the car and not
    // up at its centre.
    hero_->transform().LookAt(t.position() - Vector3(0.0f, 0.4f, 0.0f));
    hero_->GetComponent<game::ThirdPersonCharacter>()->MakeUdar();
  }

  GameObject* hero_ = nullptr;
  int levelUpCount_ = 0;
  int unlockXP_ = 0;  // an achievement the blow completes pays its own reward
  engine::Subscription levelUps_;
  engine::Subscription unlocks_;
};

TEST_F(TypicalEvent, APunchedRunawayCarEndsTheJobRaisesTheRatingAndPaysTheHero) {
  // No spawn points: the job can only be the runaway car.
  auto* generator = GameObject::Create("Jobs")->AddComponent<game::JobsGenerator>();
  generator->prefs = {{""}, {"templates/cars/Saloon"}};
  // Taken before the first frame, so the checks after the punch compare a gain of one and do not
  // depend on the starting values.
  const int before8 = Progress("8"), before9 = Progress("9"), before10 = Progress("10");
  ASSERT_GE(before8, 0);
  Step(1, jobstest::kFrame);
  GameObject* car = generator->curJob.Get();
  ASSERT_NE(car, nullptr);
  // The generator drops curJob when the job ends, so the car's own lifetime has to be followed
  // through a separate reference.
  const engine::Ref<GameObject> carRef(car);
  EXPECT_NE(car->GetComponent<game::UntakeableCar>(), nullptr);
  EXPECT_FLOAT_EQ(car->GetComponent<engine::VehicleController>()->topSpeed, 20.0f);
  EXPECT_TRUE(car->GetComponent<engine::SimpleCarAIDriver>()->enabled());
  StepSeconds(1.0);
  EXPECT_EQ(game::JobsGenerator::rating, 0);

  Punch(*car);
  // The blow takes the car from its AI within the call itself, whereas the generator settles the
  // job in the following frame.
  EXPECT_FALSE(car->GetComponent<engine::VehicleController>()->AIController);
  Step(1, jobstest::kFrame);
  EXPECT_FALSE(generator->curJob);
  EXPECT_EQ(game::JobsGenerator::rating, 1);
  EXPECT_EQ(Store().GetInt(game::JobsGenerator::kRatingKey), 1);
  // Achievements completed by the same blow add their own XP, so their sum is added to the job's
  // 1000 to keep the comparison exact.
  EXPECT_EQ(AchievementsManager::CurrentXP(), 1000 + unlockXP_);
  EXPECT_GT(AchievementsManager::CurrentLvl(), 0);
  // Starting from level 0, equality means the event fired once for each level, even when one
  // payment crosses several.
  EXPECT_EQ(levelUpCount_, AchievementsManager::CurrentLvl());
  EXPECT_EQ(Progress("8"), before8 + 1);
  EXPECT_EQ(Progress("9"), before9 + 1);
  EXPECT_EQ(Progress("10"), before10 + 1);
  EXPECT_EQ(Run("job"), "idle, next job in 50 s, rating 1");

  // The punched car outlives its job by about ten seconds: it is there after 9.8 s and gone after
  // 10.2 s.
  StepSeconds(9.8);
  EXPECT_TRUE(carRef);
  StepSeconds(0.4);
  EXPECT_FALSE(carRef);
  EXPECT_EQ(game::JobsGenerator::rating, 1);  // counted once
}

}  // namespace
