// How the car handles: the limits a player feels, measured on the headless
// runtime.

#include <algorithm>
#include <cmath>

#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

using HandlingTest = VehicleTest;

TEST_F(HandlingTest, GasDrivesForwardAndSteeringRightTurnsRight) {
  MakeGround();
  Car car = MakeCar();
  Settle();
  car.controller->gasInput = 1.0f;
  Seconds(2.0f);
  EXPECT_GT(car.speed(), 5.0f);
  EXPECT_GT(car.position().z, 4.0f);
  // With no steering the car must hold its line, so that the sideways movement checked later comes
  // from steerInput alone.
  EXPECT_NEAR(car.position().x, 0.0f, 0.1f);
  car.controller->steerInput = 1.0f;
  Seconds(1.5f);
  EXPECT_GT(car.transform().forward().x, 0.3f) << "the heading swings towards +x, the car's right";
  EXPECT_GT(car.position().x, 0.5f);
}

TEST_F(HandlingTest, FullThrottleSettlesAtTheTopSpeed) {
  MakeGround(2000.0f);
  // The slab reaches from z = -1000 to 1000, so 1900 m lie ahead. Thirty seconds at 100 km/h take
  // about 833 m.
  Car car = MakeCar({0.0f, 0.0f, -900.0f});
  car.controller->topSpeed = 100.0f;
  Settle();
  car.controller->gasInput = 1.0f;
  float fastest = 0.0f;
  for (int i = 0; i < 30 * kStepsPerSecond; ++i) {
    Step();
    // The peak is kept over the whole run, so an overshoot that later settles back still fails the
    // upper limit. The final speed alone would hide it.
    fastest = std::max(fastest, car.speed());
  }
  EXPECT_GT(car.speed() * 3.6f, 95.0f);
  EXPECT_LT(fastest * 3.6f, 100.5f);
}

// One full-lock turn: the speed it is entered at, and the side, with positive steer to the right.
struct TurnCase {
  float topSpeedKmh;
  float steer;
};

class FullLockTurn : public VehicleTest, public ::testing::WithParamInterface<TurnCase> {};

// At top speed a full-lock turn slides wide or spins; it never lifts the
// car onto two wheels, let alone over.
TEST_P(FullLockTurn, StaysOnItsWheels) {
  const TurnCase c = GetParam();
  MakeGround(3000.0f);
  // The run needs room: 40 s of driving and 8 s of turning at 200 km/h cover at most about 2670 m,
  // and 2900 m lie ahead. With a smaller slab the fastest case could drive off its edge.
  Car car = MakeCar({0.0f, 0.0f, -1400.0f});
  car.controller->topSpeed = c.topSpeedKmh;
  Settle();
  car.controller->gasInput = 1.0f;
  Seconds(40.0f);
  // Turning at a lower speed would prove nothing about the top speed, so the test ends here if the
  // car falls short. For the 200 km/h case that means below 186.
  ASSERT_GT(car.speed() * 3.6f, c.topSpeedKmh * 0.93f) << "reaches its top speed first";
  car.controller->steerInput = c.steer;
  float worstRoll = 0.0f;
  float lowestUp = 1.0f;
  for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
    Step();
    worstRoll = std::max(worstRoll, std::abs(car.RollDegrees()));
    // Roll measures only the sideways lean, while the up vector also drops when the car pitches. A
    // value of 0.95 is a tilt of about 18 degrees in whatever direction.
    lowestUp = std::min(lowestUp, car.transform().up().y);
  }
  RecordProperty("worst_roll_degrees", std::to_string(worstRoll));
  EXPECT_LT(worstRoll, 12.0f);
  EXPECT_GT(lowestUp, 0.95f);
  EXPECT_GE(car.vehicle->groundedWheelCount(), 4);
  EXPECT_FALSE(car.vehicle->CanRight());
}

INSTANTIATE_TEST_SUITE_P(TopSpeeds, FullLockTurn,
                         ::testing::Values(TurnCase{60.0f, 1.0f}, TurnCase{140.0f, 1.0f}, TurnCase{140.0f, -1.0f},
                                           TurnCase{200.0f, 1.0f}));

struct SlopeCase {
  float headingDegrees;  // 0 faces up the slope, 180 down, 90 across
  bool engineOff;
};

class ParkedOnSlope : public VehicleTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ParkedOnSlope, DoesNotCreepInAMinute) {
  const SlopeCase c = GetParam();
  MakeGround(200.0f, 10.0f);
  // The car gets the same 10 degrees as the ground, because MakeCar tilts it only by what it is
  // told. With different angles the wheels would start in or above the road.
  Car car = MakeCar(Vector3(0.0f), c.headingDegrees, 10.0f);
  car.controller->sleepingRigid = false;  // the player's car: held by its brakes alone
  if (c.engineOff) car.controller->KillEngine();
  Settle(1.0f);
  // Taken after settling, so that the movement of the springs is not counted as creep.
  const Vector3 parked = car.position();
  Seconds(60.0f);
  const float crept = glm::length(car.position() - parked);
  RecordProperty("creep_millimetres", std::to_string(crept * 1000.0f));
  EXPECT_LT(crept, 0.02f);
  EXPECT_TRUE(car.vehicle->isHolding());
}

INSTANTIATE_TEST_SUITE_P(Headings, ParkedOnSlope,
                         ::testing::Values(SlopeCase{0.0f, false}, SlopeCase{180.0f, false}, SlopeCase{90.0f, false},
                                           SlopeCase{0.0f, true}, SlopeCase{180.0f, true}));

// The two ways to stop: reverse gas with the brake untouched, or the brake with no gas. Both must
// meet the same limits.
struct BrakeCase {
  float gas;
  float brake;
};

class BrakingFrom20 : public VehicleTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakingFrom20, StopsWithin25Metres) {
  MakeGround(1000.0f);
  Car car = MakeCar({0.0f, 0.0f, -400.0f});
  Settle();
  car.controller->gasInput = 1.0f;
  while (car.speed() < 20.0f) Step();
  const Vector3 start = car.position();
  car.controller->gasInput = GetParam().gas;
  car.controller->brakeInput = GetParam().brake;
  int steps = 0;
  // Ends at the first step at or below 0.05 m/s, before reverse gas can drive the car backwards
  // and shorten the measured distance. The cap of 1000 steps keeps a car that does not stop from
  // hanging the test.
  while (car.speed() > 0.05f && steps < 20 * kStepsPerSecond) {
    Step();
    ++steps;
  }
  const float distance = glm::length(car.position() - start);
  RecordProperty("stopping_metres", std::to_string(distance));
  // With distance = v² / 2a from 20 m/s, 25 m means an average braking of 8 m/s², and the 10 m
  // below would mean 20 m/s².
  EXPECT_LT(distance, 25.0f);
  EXPECT_GT(distance, 10.0f) << "no faster than the tyres allow";
  EXPECT_LT(std::abs(car.position().x - start.x), 0.5f) << "straight";
}

INSTANTIATE_TEST_SUITE_P(Pedals, BrakingFrom20, ::testing::Values(BrakeCase{-1.0f, 0.0f}, BrakeCase{0.0f, 1.0f}));

}  // namespace
}  // namespace vehicletest
