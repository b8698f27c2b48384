// What the driver sees and hears beyond the wheel: righting an overturned
// car, the engine's pitch, squealing tyres, crashes, and traffic driving.

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/VehicleBody.h"
#include "game/world/CarLife.h"
#include "game/world/CarSounds.h"
#include "game/world/CarTraffic.h"
#include "game/world/CarUserControl.h"
#include "game/world/CarWayPoint.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

// The player stands within reach while the car settles for a second, so the car is already on
// offer when a test begins. That is why the tests can click at once without a step.
class CarFeelTest : public CarsTest {
protected:
  CarFeelTest() {
    MakeGround();
    MakePlayerRig();
    car_ = Spawn("templates/cars/Saloon", Vector3(2.4f, 0.4f, 0.0f));
    Seconds(1.0f);
  }
  engine::Rigidbody* carBody() const { return car_->GetComponent<engine::Rigidbody>(); }

  GameObject* car_ = nullptr;
};

TEST_F(CarFeelTest, AnOverturnedCarOffersTheRightingButtonAfterTwoSecondsAndIsSetBackOnItsWheels) {
  GameObject* rightButton = &hud_->transform().Find("RightButton")->gameObject();
  button_->OnClick();
  Steps(2);
  EXPECT_FALSE(rightButton->activeSelf());
  // Onto its roof.
  car_->transform().SetPositionAndRotation(car_->transform().position() + Vector3(0.0f, 2.0f, 0.0f),
                                           glm::angleAxis(glm::radians(180.0f), Vector3(0.0f, 0.0f, 1.0f)));
  // With no speed left from before, the car drops straight down from 2 m and comes to lie on its
  // roof.
  carBody()->SetVelocity(Vector3(0.0f));
  // The fall is part of this 1.5 s, so the car has been still for less than that and the button
  // must stay hidden. The next two seconds take it past the limit.
  Seconds(1.5f);
  auto* vehicle = car_->GetComponent<engine::VehicleBody>();
  ASSERT_TRUE(vehicle->isOverturned());
  EXPECT_FALSE(rightButton->activeSelf()) << "not before it has lain still for 2 s";
  Seconds(2.0f);
  EXPECT_TRUE(rightButton->activeSelf());
  // The same command is refused for a car on its wheels, so this answer also shows that the car
  // counted as overturned.
  EXPECT_EQ(engine::Console::Execute("car right"), "righted " + car_->name());
  Seconds(1.0f);
  EXPECT_FALSE(vehicle->isOverturned());
  EXPECT_FALSE(rightButton->activeSelf());
}

TEST_F(CarFeelTest, TheEngineSoundsOnlyWhileItRunsAndRisesInPitchWithTheRevolutions) {
  auto* sounds = car_->GetComponent<game::CarSounds>();
  ASSERT_NE(sounds->engineSource(), nullptr);
  EXPECT_FALSE(sounds->engineSource()->isPlaying()) << "a parked car is silent";
  button_->OnClick();
  // Long enough for the starter to finish, because the pitch is to be read from a running engine.
  Seconds(1.5f);
  ASSERT_TRUE(car_->GetComponent<engine::CarController>()->engineRunning());
  EXPECT_TRUE(sounds->engineSource()->isPlaying());
  const float idle = sounds->engineSource()->pitch();
  EXPECT_NEAR(idle, game::CarSounds::kIdlePitch, 0.3f);
  car_->GetComponent<game::CarUserControl>()->SetEnabled(false);  // the test holds the pedal
  car_->GetComponent<engine::CarController>()->gasInput = 1.0f;
  Seconds(2.0f);
  // Compared with the pitch measured above and not with the constant, since the idle may lie up to
  // 0.3 from it and a rise of 0.2 could be lost in that.
  EXPECT_GT(sounds->engineSource()->pitch(), idle + 0.2f);
  button_->OnClick();
  Steps(2);
  EXPECT_FALSE(sounds->engineSource()->isPlaying()) << "switched off as the player gets out";
}

TEST_F(CarFeelTest, TyresSquealWhileTheCarSlidesSideways) {
  auto* sounds = car_->GetComponent<game::CarSounds>();
  Steps(2);
  EXPECT_FALSE(sounds->skidSource()->isPlaying());
  // Pushed to its right, away from the player at the origin, so that nothing but the tyres slows
  // the slide.
  carBody()->SetVelocity(car_->transform().right() * 9.0f);
  Steps(2);
  // After two steps the slide must still be faster than the squealing limit. If friction had ended
  // it by then, the sound check below would test nothing.
  EXPECT_GT(sounds->SlideSpeed(), game::CarSounds::kSkidSpeed);
  EXPECT_TRUE(sounds->skidSource()->isPlaying());
  Seconds(3.0f);
  EXPECT_FALSE(sounds->skidSource()->isPlaying()) << "quiet once the slide is over";
}

// One run at a wall: the speed in m/s, and whether the crash must be heard.
struct CrashCase {
  float speed;
  bool heard;
};

class CrashSoundTest : public CarFeelTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashSoundTest, AHardHitIsHeardAndATouchIsNot) {
  const CrashCase c = GetParam();
  auto* sounds = car_->GetComponent<game::CarSounds>();
  // Placed relative to where the car has settled, 3 m ahead and 0.6 m up.
  MakeWall(car_->transform().position() + Vector3(0.0f, 0.6f, 3.0f), {6.0f, 2.0f, 0.5f});
  carBody()->SetVelocity(car_->transform().forward() * c.speed);
  // These 0.24 s carry the car at most 0.72 m at 3 m/s, so the gap to the wall must be smaller
  // than that for the slow case to touch it.
  Steps(12);
  // Lost life proves the contact. Without it, the quiet case would also pass if the car had
  // stopped short of the wall.
  EXPECT_LT(car_->GetComponent<game::CarLife>()->lifes, 500.0f) << "it hit the wall";
  EXPECT_EQ(sounds->crashSource()->isPlaying(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CrashSoundTest, ::testing::Values(CrashCase{15.0f, true}, CrashCase{3.0f, false}));

// The spawner's switch: a parked car put into traffic follows the road
// graph from its first way point to the next.
TEST_F(CarFeelTest, TrafficFollowsTheWayPointsFromTheFirstOneGiven) {
  GameObject* a = GameObject::Create("A");
  // The first point is straight ahead of the car. The second lies to the right of that line, so
  // reaching it takes steering and not just rolling on.
  a->transform().SetPosition({2.4f, 0.0f, 30.0f});
  GameObject* b = GameObject::Create("B");
  b->transform().SetPosition({30.0f, 0.0f, 40.0f});
  auto* first = a->AddComponent<game::CarWayPoint>();
  auto* second = b->AddComponent<game::CarWayPoint>();
  // The link runs one way, from the first point to the second, which itself leads nowhere.
  first->list_otm.emplace_back(second);
  ASSERT_TRUE(game::StartTraffic(*car_, first));
  float nearestToB = 1e9f;
  for (int i = 0; i < 30 * carstest::kStepsPerSecond; ++i) {
    Steps(1);
    // The closest approach over 30 s is kept, because the car may reach the point and move away
    // again before the time is up. Multiplying by (1, 0, 1) drops the car's height, so the
    // distance is measured on the ground.
    nearestToB =
        std::min(nearestToB, glm::distance(car_->transform().position() * Vector3(1, 0, 1), b->transform().position()));
  }
  EXPECT_LT(nearestToB, 4.0f) << "it reached the second way point";
  game::ParkCar(*car_);
  // Parking does not stop the car on the spot, so it gets four seconds to come to rest.
  Seconds(4.0f);
  EXPECT_LT(glm::length(carBody()->velocity()), 0.2f);
  EXPECT_FALSE(car_->GetComponent<engine::CarController>()->engineRunning());
}

}  // namespace
