// The car commands of the console, and the inputs they refuse.

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Console.h"
#include "game/world/CarLife.h"
#include "game/world/SitInCar.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::Console;
using engine::GameObject;
using engine::Vector3;

// rfind with a start position of 0 can match only at index 0, so this tests a prefix. Text with
// "error: " further along does not count as an error.
bool IsError(const std::string& line) { return line.rfind("error: ", 0) == 0; }

class CarConsoleTest : public CarsTest {
protected:
  // The base constructor has registered the modules by the time this body runs, so the player and
  // HUD templates can be spawned here. The ground comes first, so the player has something to
  // stand on during the two steps.
  CarConsoleTest() {
    MakeGround();
    MakePlayerRig();
    Steps(2);
  }
};

TEST_F(CarConsoleTest, SpawnEnterExitAndNearest) {
  EXPECT_TRUE(IsError(Console::Execute("car enter"))) << "no car yet";
  const std::string spawned = Console::Execute("car spawn Saloon 3 0.5 1");
  ASSERT_FALSE(IsError(spawned)) << spawned;
  Seconds(1.0f);
  const std::string nearest = Console::Execute("car nearest");
  // The player is at the origin and the car at x 3, z 1, so the flat distance is sqrt(9 + 1),
  // about 3.16. Matching up to the point accepts anything from 3.0 to just under 4, which leaves
  // room for the car settling.
  EXPECT_NE(nearest.find("Saloon distance 3."), std::string::npos) << nearest;
  EXPECT_NE(nearest.find("life 500"), std::string::npos) << nearest;
  EXPECT_EQ(Console::Execute("car enter"), "driving Saloon");
  EXPECT_TRUE(button_->driving());
  // The commands depend on state: entering is refused while already driving, and further down
  // leaving is refused once on foot.
  EXPECT_TRUE(IsError(Console::Execute("car enter")));
  EXPECT_TRUE(IsError(Console::Execute("car right"))) << "the car stands on its wheels";
  EXPECT_EQ(Console::Execute("car exit"), "left Saloon");
  EXPECT_TRUE(IsError(Console::Execute("car exit")));
}

// Taking a traffic car removes its AI driver; a scene that ends in that
// same frame takes the car, the driver and its sounds down cleanly.
TEST_F(CarConsoleTest, TheSceneMayEndInTheFrameTheCarWasTaken) {
  ASSERT_FALSE(IsError(Console::Execute("car spawn Hatchback 3 0.5 1")));
  Seconds(1.0f);
  // This must stay the last statement. A step after it would let the frame finish and the AI
  // driver go, and the teardown in the same frame would no longer be covered.
  EXPECT_EQ(Console::Execute("car enter"), "driving Hatchback");
}

TEST_F(CarConsoleTest, SpawnTakesOnlyCarTemplatesAndPositionsInsideTheWorld) {
  // In order: a path that climbs out of the car folder, a template that is no car, an unknown
  // name, a height that is not a number, a coordinate far outside the world, and a missing third
  // coordinate.
  for (const char* line : {"car spawn ../Player 0 0 0", "car spawn templates/Player 0 0 0", "car spawn Tank 0 0 0",
                           "car spawn Saloon 0 nan 0", "car spawn Saloon 1e9 0 0", "car spawn Saloon 0 0"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(IsError(Console::Execute(line)));
  }
  // Checked before the Van is spawned, so that a refused command that still left a car behind
  // would show up here.
  EXPECT_TRUE(engine::FindObjectsOfType<game::CarLife>().empty());
  // The full template path is accepted as well as the short name used in the other tests.
  EXPECT_FALSE(IsError(Console::Execute("car spawn templates/cars/Van 5 0.5 5")));
}

TEST_F(CarConsoleTest, TeleportMovesThePlayerAndRefusesPlacesOutsideTheWorld) {
  // The cases cover infinity, not a number, too far sideways, too far down, a missing coordinate
  // and text in place of numbers.
  for (const char* line : {"tp 0 inf 0", "tp nan 0 0", "tp 6000 0 0", "tp 0 -500 0", "tp 0 0", "tp a b c"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(IsError(Console::Execute(line)));
  }
  // The rig puts the player at the origin, so the length of his position is how far he has moved.
  EXPECT_LT(glm::length(player_->transform().position()), 0.5f) << "refused moves leave him where he was";
  EXPECT_FALSE(IsError(Console::Execute("tp 10 0 -20")));
  // No step runs between the command and this check, so the position must match to a millimetre
  // before physics can change it.
  EXPECT_LT(glm::distance(player_->transform().position(), Vector3(10.0f, 0.0f, -20.0f)), 1e-3f);
}

TEST_F(CarConsoleTest, AQuestCarArrivingTellsTheQuestOnceAndStaysInTheWorld) {
  GameObject* quest = GameObject::Create("Quest");
  GameObject* point = GameObject::Create("Destination");
  point->transform().SetPosition({0.0f, 0.0f, 20.0f});
  GameObject* car = Spawn("templates/cars/Saloon", Vector3(0.0f, 0.4f, 0.0f));
  car->transform().SetParent(&quest->transform());
  auto* sit = car->AddComponent<game::SitInCar>();
  sit->nextPoint = point;
  // The car was parented to the quest before the component was added. With no step in between, the
  // detaching must happen at once and not in a later frame.
  EXPECT_EQ(car->transform().parent(), nullptr) << "detached from the quest";
  int arrived = 0;
  // The handler refers to the local counter and car, so the subscription is kept in a local of the
  // same scope.
  engine::Subscription done = game::SitInCar::OnArrived.Subscribe([&](GameObject& c) {
    EXPECT_EQ(&c, car);
    ++arrived;
  });
  Seconds(0.5f);
  EXPECT_EQ(arrived, 0);
  // The car started 20 m from the point, where nothing was reported. This puts it 4.5 m away, near
  // enough to count as arrived.
  car->transform().SetPosition({0.0f, 0.4f, 15.5f});
  Seconds(0.5f);
  EXPECT_EQ(arrived, 1);
  // Destroying the quest would take its children along. The car survives because it was detached
  // above.
  engine::Destroy(quest);
  // Only 1 m from the point now, yet the count must stay at one, since the component that reports
  // arrivals is gone.
  car->transform().SetPosition({0.0f, 0.4f, 19.0f});
  Seconds(0.5f);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(car->GetComponent<game::SitInCar>(), nullptr);
  EXPECT_FALSE(car->IsDestroyed());
}

}  // namespace
