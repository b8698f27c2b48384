// The car controller: engine, control lock, sleep permission, the gas
// pedal's two halves and what the dashboard reads.

#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

using ControllerTest = VehicleTest;

TEST_F(ControllerTest, TheEngineRunsOnlyAfterItsStartSequence) {
  MakeGround();
  Car car = MakeCar();
  // Puts the engine in the off state, so that the toggle below starts it.
  car.controller->KillEngine();
  int started = 0;
  engine::Subscription onStart = car.controller->onEngineStarted.Subscribe([&] { ++started; });
  Settle();
  car.controller->engineStartTime = 1.0f;
  // The gas is held from before the start, so any drive during the sequence would show up as
  // speed.
  car.controller->gasInput = 1.0f;
  car.controller->KillOrStartEngine();
  EXPECT_TRUE(car.controller->engineStarting());
  // 0.9 s is just short of the 1 s start time; the further 0.2 s carries it past.
  Seconds(0.9f);
  EXPECT_FALSE(car.controller->engineRunning());
  EXPECT_LT(std::abs(car.speed()), 0.05f) << "no drive while starting";
  Seconds(0.2f);
  EXPECT_TRUE(car.controller->engineRunning());
  EXPECT_EQ(started, 1);
  Seconds(1.0f);
  EXPECT_GT(car.speed(), 2.0f);
  car.controller->KillOrStartEngine();
  EXPECT_EQ(car.controller->engineState(), engine::CarController::EngineState::Off);
}

TEST_F(ControllerTest, TogglingDuringTheStartSequenceStopsIt) {
  MakeGround();
  Car car = MakeCar();
  car.controller->KillEngine();
  car.controller->StartEngine();
  // Relies on the default start time being longer than 0.5 s. Otherwise the toggle would switch
  // off a running engine and not interrupt a start.
  Seconds(0.5f);
  car.controller->KillOrStartEngine();
  Seconds(2.0f);
  EXPECT_FALSE(car.controller->engineRunning());
}

TEST_F(ControllerTest, ACarThatMayNotBeControlledIgnoresItsInputs) {
  MakeGround();
  Car car = MakeCar();
  Settle();
  car.controller->canControl = false;
  car.controller->gasInput = 1.0f;
  car.controller->steerInput = 1.0f;
  Seconds(2.0f);
  // Compares with the start point at the car's own height, so only sideways or forward drift
  // counts, up to 2 cm.
  EXPECT_LT(glm::length(car.position() - Vector3(0.0f, car.position().y, 0.0f)), 0.02f);
  EXPECT_FALSE(car.controller->acceptsPlayerInput());
}

TEST_F(ControllerTest, BackOnTheGasBrakesThenReverses) {
  MakeGround();
  Car car = MakeCar();
  Settle();
  car.controller->gasInput = 1.0f;
  Seconds(3.0f);
  // One negative input has two meanings: brake while the car rolls forward, then drive backwards
  // once it has stopped.
  car.controller->gasInput = -1.0f;
  float slowest = car.speed();
  while (car.speed() > 0.0f) {
    Step();
    slowest = std::min(slowest, car.speed());
    ASSERT_EQ(car.controller->gear() < 0, false) << "no reverse gear while still rolling forward";
  }
  Seconds(3.0f);
  EXPECT_LT(car.speed(), -3.0f);
  EXPECT_EQ(car.controller->gear(), -1);
  // reverseTopSpeed is in km/h, so it is divided by 3.6. The 0.3 m/s is the permitted excess.
  EXPECT_GT(car.speed(), -car.controller->reverseTopSpeed / 3.6f - 0.3f);
}

TEST_F(ControllerTest, SleepingRigidDecidesWhetherAParkedCarSleeps) {
  MakeGround();
  Car awake = MakeCar({-5.0f, 0.0f, 0.0f});
  Car sleeper = MakeCar({5.0f, 0.0f, 0.0f});
  // The other car keeps the default, which allows sleep, so the flag is the only setting that
  // differs between them.
  awake.controller->sleepingRigid = false;
  Seconds(6.0f);
  EXPECT_FALSE(awake.body->IsSleeping());
  EXPECT_TRUE(sleeper.body->IsSleeping());
  sleeper.controller->gasInput = 1.0f;
  Seconds(1.0f);
  EXPECT_GT(sleeper.speed(), 1.0f) << "the gas wakes a sleeping car";
  // Setting the flag later must also work on a car that has been kept awake.
  awake.controller->sleepingRigid = true;
  Seconds(6.0f);
  EXPECT_TRUE(awake.body->IsSleeping());
}

struct GearCase {
  float kmh;
  int gear;
};

class GearRead : public VehicleTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearRead, FollowsTheSpeed) {
  MakeGround(3000.0f);
  Car car = MakeCar({0.0f, 0.0f, -1400.0f});
  car.controller->topSpeed = 150.0f;  // 30 km/h a gear
  Settle();
  car.controller->gasInput = 1.0f;
  while (car.speed() * 3.6f < GetParam().kmh) Step();
  // Read on the first step at or above the wanted speed. With 30 km/h a gear, 40 falls in the
  // second (30 to 60), 100 in the fourth (90 to 120) and 125 in the fifth.
  EXPECT_EQ(car.controller->gear(), GetParam().gear);
  EXPECT_GT(car.controller->rpm(), car.controller->idleRpm);
  EXPECT_LE(car.controller->rpm(), car.controller->maxRpm);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GearRead,
                         ::testing::Values(GearCase{10.0f, 1}, GearCase{40.0f, 2}, GearCase{100.0f, 4},
                                           GearCase{125.0f, 5}));

TEST_F(ControllerTest, AStoppedEngineShowsNeutralAndNoRevs) {
  MakeGround();
  Car car = MakeCar();
  car.controller->KillEngine();
  // No step runs after KillEngine, so gear and revs must follow the engine state at once. Gear 0
  // is neutral and -1 reverse.
  EXPECT_EQ(car.controller->gear(), 0);
  EXPECT_EQ(car.controller->rpm(), 0.0f);
}

}  // namespace
}  // namespace vehicletest
