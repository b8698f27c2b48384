/*
 * Runs the race quest by calling the trigger handlers of its start and finish points by hand, so
 * no car has to drive the course. The start brings in a rival when the player's car enters it, and
 * the finish ends the quest for whichever car enters first. Whether the player is driving is told
 * by the CarCamera, which Drive switches. The fixture builds ground, camera, car and quest, then
 * steps a frame before it looks up the points.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarCamera.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/QuestRace.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Race : public jobstest::JobsTest {
protected:
  Race() {
    GameObject* ground = GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({600.0f, 1.0f, 600.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    carCamera_ = camera->AddComponent<engine::CarCamera>();
    playerCar_ = engine::TemplateRef{"templates/cars/Saloon"}.Instantiate(Vector3(35.0f, 0.5f, 60.0f),
                                                                          engine::kIdentityRotation);
    quest_ =
        engine::TemplateRef{"templates/jobs/quests/QuestRace"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
    Step(1, jobstest::kFrame);
    start_ = quest_->GetComponentInChildren<game::QuestRaceStartPoint>();
    finish_ = quest_->GetComponentInChildren<game::QuestRaceFinishPoint>();
    base_ = quest_->GetComponent<game::BaseQuest>();
  }
  // Trigger handlers take the collider that entered, so a car is passed as one of its colliders.
  // The result is dereferenced unchecked: the car must have one.
  static engine::Collider& BodyOf(GameObject& car) { return *car.GetComponentInChildren<engine::Collider>(); }
  void Drive(bool driving) {
    // The car is set in both cases, so the camera's enabled flag is all that differs between
    // driving and being on foot.
    carCamera_->playerCar = playerCar_;
    carCamera_->SetEnabled(driving);
  }

  engine::CarCamera* carCamera_ = nullptr;
  GameObject* playerCar_ = nullptr;
  GameObject* quest_ = nullptr;
  game::QuestRaceStartPoint* start_ = nullptr;
  game::QuestRaceFinishPoint* finish_ = nullptr;
  game::BaseQuest* base_ = nullptr;
};

TEST_F(Race, OnlyThePlayersCarAtTheStartBringsOneRivalAimingAtTheFinish) {
  Drive(false);
  start_->OnTriggerEnter(BodyOf(*playerCar_));  // on foot: the car is not his
  EXPECT_FALSE(start_->car_t);
  Drive(true);
  start_->OnTriggerEnter(BodyOf(*playerCar_));
  GameObject* rival = start_->car_t.Get();
  ASSERT_NE(rival, nullptr);
  // The rival is sent to the finish point of this very quest, and that point's collider must be on
  // to notice a car.
  EXPECT_EQ(rival->GetComponent<engine::CarAIDriver>()->target.Get(), &finish_->gameObject());
  EXPECT_TRUE(finish_->GetComponent<engine::Collider>()->enabled());
  start_->OnTriggerEnter(BodyOf(*playerCar_));
  EXPECT_EQ(start_->car_t.Get(), rival);  // never a second rival
}

TEST_F(Race, TheRivalFirstAtTheFinishLosesTheRaceAndThePlayerFirstWinsIt) {
  // The rival wins the first round and pays nothing, the player the second for 500. Gold is
  // compared with its value at the start of each round, so rounds do not mix.
  for (const bool playerFirst : {false, true}) {
    Drive(true);
    start_->OnTriggerEnter(BodyOf(*playerCar_));
    ASSERT_TRUE(start_->car_t);
    const int gold = game::AchievementsManager::CurrentGold();
    finish_->OnTriggerEnter(BodyOf(playerFirst ? *playerCar_ : *start_->car_t.Get()));
    EXPECT_TRUE(base_->finished());
    EXPECT_EQ(game::AchievementsManager::CurrentGold() - gold, playerFirst ? 500 : 0) << playerFirst;
    // The ended quest goes in this frame. The new one needs its own start, finish and base looked
    // up, as the old pointers belong to the quest that is gone.
    Step(1, jobstest::kFrame);
    quest_ =
        engine::TemplateRef{"templates/jobs/quests/QuestRace"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
    Step(1, jobstest::kFrame);
    start_ = quest_->GetComponentInChildren<game::QuestRaceStartPoint>();
    finish_ = quest_->GetComponentInChildren<game::QuestRaceFinishPoint>(true);
    base_ = quest_->GetComponent<game::BaseQuest>();
  }
}

}  // namespace
