/*
 * Runs the two taxi services, the TaxiJob of a quest and the TaxiPermanently stand, through whole
 * fares with a real car and player rig. MakeTaxi builds the route, GetIn and GetOut raise the car
 * button's events, and the two Drive helpers place the car and run one frame so the route reacts.
 * A fare goes from GO_TO_PASSENGER to TAKE_PASSENGER and ends at the drop-off, after which
 * indexPosition moves on. The tests watch that index, the passenger's active flag and the gold
 * total.
 */
#include <vector>

#include "engine/ui/Text.h"
#include "game/character/CharLife.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/RuxQuestSystem.h"
#include "game/jobs/TaxiRoute.h"
#include "game/locale/XLocalization.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/CarLife.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::TaxiRoute;
using Stage = TaxiRoute::STAGE_QUEST;

// Route entry i picks up at (i·40, 0, 30) and drops off at (i·40, 0, 90).
class Taxi : public carstest::CarsTest {
protected:
  Taxi() {
    MakeGround(600.0f);
    MakePlayerRig(Vector3(0.0f, 0.1f, -20.0f));
    car_ = Spawn("templates/cars/Taxi", Vector3(-30.0f, 0.1f, -20.0f));
    // ShowProfileWindow is static, so a value left by another test would decide whether a fare
    // shows a notice.
    game::TaxiPermanently::ShowProfileWindow = nullptr;
    game::XLocalization::Load();
    game::UIManager::Reset();
    GameObject::Create("UIManager")->AddComponent<game::UIManager>();
  }
  ~Taxi() override {
    // A test may have stored a lambda that captures its own local by reference; that local is gone
    // by now, so the callback must not outlive the test.
    game::TaxiPermanently::ShowProfileWindow = nullptr;
    game::UIManager::Reset();
  }

  template <class T>
  T* MakeTaxi(int entries, game::BaseQuest** quest = nullptr) {
    // The whole tree is built under an inactive root, so the service sees its route, its templates
    // and the quest's settings complete when it wakes. The 77 gold differs from the stand's fare
    // of 100, which lets a test tell which of the two was paid.
    GameObject* root = GameObject::Create("TaxiQuest");
    root->SetActive(false);
    auto* base = root->AddComponent<game::BaseQuest>();
    base->time = 0.0f;
    base->gold = 77;
    GameObject* service = GameObject::Create("Service", &root->transform());
    T* taxi = service->AddComponent<T>();
    for (int i = 0; i < entries; ++i) {
      const float x = 40.0f * static_cast<float>(i);
      GameObject* start = GameObject::Create("Pickup" + std::to_string(i));
      start->transform().SetPosition(Vector3(x, 0.1f, 30.0f));
      GameObject* end = GameObject::Create("Dropoff" + std::to_string(i));
      end->transform().SetPosition(Vector3(x, 0.1f, 90.0f));
      taxi->positions.push_back({start, end});
    }
    taxi->templatesPeoples = {{"templates/Pedestrian"}, {"templates/EnemyFist"}};
    if (quest != nullptr) *quest = base;
    root->SetActive(true);
    return taxi;
  }
  // The player sits in the car: the car button targets it.
  void GetIn() {
    // The target is set before the event is raised, so listeners that look at the button already
    // find this car.
    button_->SetTarget(car_);
    button_->OnGetInTheCar.Raise(*player_->GetComponent<game::CharLife>(), *car_->GetComponent<game::CarLife>());
  }
  void GetOut() {
    button_->OnGetOutTheCar.Raise(*player_->GetComponent<game::CharLife>(), *car_->GetComponent<game::CarLife>());
  }
  // The car put at `distance` beside the waiting passenger, then a frame.
  void DriveUpTo(const TaxiRoute& taxi, float distance) {
    // The passenger's position is read at the moment of the call because its body may have settled
    // since it was created. The car keeps its own height, so the distance is set on the ground
    // plane.
    const Vector3 at = taxi.tr_passenger->transform().position() + Vector3(distance, 0.0f, 0.0f);
    car_->transform().SetPosition(Vector3(at.x, car_->transform().position().y, at.z));
    Steps(1);
  }
  void DriveToDropOff(const TaxiRoute& taxi) {
    // The end point is taken before the frame runs, because arriving moves indexPosition on. For
    // entry 1 the car lands at x = 41, z = 90, one metre from the drop-off.
    const Vector3 end =
        taxi.positions[static_cast<std::size_t>(taxi.indexPosition)].endPosition->transform().position();
    car_->transform().SetPosition(Vector3(end.x + 1.0f, car_->transform().position().y, end.z));
    Steps(1);
  }
  GameObject* car_ = nullptr;
};

TEST_F(Taxi, AQuestRouteOfThreeCarriesThreePassengersInTurnThenSucceeds) {
  game::BaseQuest* quest = nullptr;
  auto* taxi = MakeTaxi<game::TaxiJob>(3, &quest);
  const engine::Ref<game::BaseQuest> questAlive(quest);  // its object goes at the end of the frame that ends it
  Steps(1);
  GetIn();
  std::vector<GameObject*> passengers;
  for (int entry = 0; entry < 3; ++entry) {
    ASSERT_EQ(taxi->indexPosition, entry);
    // The raw pointer is kept because a delivery replaces tr_passenger with the next entry's
    // passenger, while the checks after the drop-off concern this one.
    GameObject* passenger = taxi->tr_passenger.Get();
    ASSERT_NE(passenger, nullptr);
    EXPECT_EQ(passenger->name().rfind("Pedestrian", 0), 0u);  // the last template is never used
    passengers.push_back(passenger);
    // Either side of the 1.5 m pick-up, with room for the settling bodies.
    DriveUpTo(*taxi, 1.75f);
    EXPECT_TRUE(passenger->activeSelf());
    DriveUpTo(*taxi, 1.3f);
    EXPECT_FALSE(passenger->activeSelf());
    EXPECT_EQ(taxi->stageQuest, Stage::TAKE_PASSENGER);
    DriveToDropOff(*taxi);
    EXPECT_TRUE(passenger->activeSelf());
    // A delivered passenger reappears 1.5 m from the car, not at the drop-off point itself.
    EXPECT_NEAR(glm::distance(passenger->transform().position(), car_->transform().position()), 1.5f, 1e-3f);
  }
  EXPECT_FALSE(questAlive);  // ended and gone
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 77);  // the quest's reward, nothing per passenger
}

TEST_F(Taxi, GettingOutWithThePassengerAboardPutsItBesideTheCarAndNeedsANewPickUp) {
  auto* taxi = MakeTaxi<game::TaxiJob>(1);
  Steps(1);
  GetIn();
  DriveUpTo(*taxi, 1.0f);
  GameObject* passenger = taxi->tr_passenger.Get();
  ASSERT_FALSE(passenger->activeSelf());
  GetOut();
  EXPECT_TRUE(passenger->activeSelf());
  EXPECT_NEAR(glm::distance(passenger->transform().position(), car_->transform().position()), 1.5f, 1e-3f);
  EXPECT_EQ(taxi->stageQuest, Stage::GO_TO_PASSENGER);
  EXPECT_FALSE(taxi->tr_playerCar);
  // The car reaches the drop-off with no passenger aboard and no player car known to the route, so
  // nothing may be delivered.
  DriveToDropOff(*taxi);
  EXPECT_EQ(taxi->indexPosition, 0);  // still the first entry: nobody was delivered
  EXPECT_TRUE(passenger->activeSelf());
}

TEST_F(Taxi, AKilledPassengerFailsTheQuest) {
  game::BaseQuest* quest = nullptr;
  auto* taxi = MakeTaxi<game::TaxiJob>(2, &quest);
  const engine::Ref<game::BaseQuest> questAlive(quest);
  Steps(1);
  // The death is noticed in the next frame's update, which ends the quest without its 77 gold.
  taxi->passenger_charLige->lifes = 0.0f;
  Steps(1);
  EXPECT_FALSE(questAlive);  // ended and gone
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 0);
}

TEST_F(Taxi, TheStandServesItsRouteRoundAndRoundPayingEachFareAfterWhichItWaits) {
  auto* taxi = MakeTaxi<game::TaxiPermanently>(2);
  int profileOpened = 0;
  game::TaxiPermanently::ShowProfileWindow = [&profileOpened] { ++profileOpened; };
  Steps(1);
  GetIn();
  std::vector<int> entries;
  for (int fare = 1; fare <= 3; ++fare) {
    entries.push_back(taxi->indexPosition);
    // At 1.85 m a TaxiJob passenger would still be waiting, so boarding here shows the stand's
    // wider radius.
    DriveUpTo(*taxi, 1.85f);  // the stand's passengers board within 2 m
    ASSERT_EQ(taxi->stageQuest, Stage::TAKE_PASSENGER) << fare;
    DriveToDropOff(*taxi);
    EXPECT_EQ(game::AchievementsManager::CurrentGold(), 100 * fare);
    const std::vector<game::UINotification*> notes = engine::FindObjectsOfType<game::UINotification>(true);
    ASSERT_EQ(notes.size(), 1u) << fare;  // each fare's notice is gone before the next
    EXPECT_EQ(notes[0]->message->text(), "Gold earned: 100");
    // Only the first notice is clicked, so the profile window must open exactly once over three
    // fares.
    if (fare == 1) notes[0]->onClick();
    EXPECT_TRUE(taxi->isWaitNextCar);
    // The two waits bracket a pause of five seconds: still waiting after 4.9 s, free again after
    // 5.1 s.
    Seconds(4.9f);
    EXPECT_TRUE(taxi->isWaitNextCar);
    Seconds(0.2f);
    EXPECT_FALSE(taxi->isWaitNextCar);
  }
  // With two entries the third fare wraps from index 1 back to 0, where a quest route would have
  // ended.
  EXPECT_EQ(entries, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(profileOpened, 1);
}

TEST_F(Taxi, WithoutTheAchievementScreenAFareIsPaidWithoutANotice) {
  auto* taxi = MakeTaxi<game::TaxiPermanently>(1);
  Steps(1);
  GetIn();
  DriveUpTo(*taxi, 1.0f);
  DriveToDropOff(*taxi);
  // The fixture left ShowProfileWindow null, which suppresses the notice but must not cost the
  // player the fare.
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 100);
  EXPECT_TRUE(engine::FindObjectsOfType<game::UINotification>(true).empty());
}

}  // namespace
