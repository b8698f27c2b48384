// Setting an overturned car back on its wheels.

#include <cmath>

#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

// How the car lies and where its mass sits.
struct FlipCase {
  const char* name;
  float rollDegrees;  // 180 on its roof, 90 on its side
  // A car whose mass sits low tips back off its side by itself.
  bool centredMass;
};

class RightingTest : public VehicleTest, public ::testing::WithParamInterface<FlipCase> {
protected:
  // The car dropped on the road lying as the case says, heading 30°.
  Car MakeFlipped() {
    MakeGround();
    Car car = MakeCar({0.0f, 0.0f, 0.0f}, 30.0f, 0.0f, GetParam().centredMass);
    // The roll is multiplied on the right, so it turns the car about its own long axis and keeps
    // the 30 degree heading. On the left it would turn about the world's z axis and change the
    // heading too.
    const Quaternion lying =
        car.transform().rotation() * glm::angleAxis(glm::radians(GetParam().rollDegrees), Vector3(0.0f, 0.0f, 1.0f));
    // High enough to start clear of the road: the roof is 0.45 + 0.35 = 0.8 m from the origin, so
    // an upturned car falls 0.7 m.
    car.transform().SetPositionAndRotation({0.0f, 1.5f, 0.0f}, lying);
    return car;
  }
};

TEST_P(RightingTest, OnlyAfterLyingStillForTwoSeconds) {
  Car car = MakeFlipped();
  Seconds(1.0f);  // lands and settles
  ASSERT_TRUE(car.vehicle->isOverturned());
  EXPECT_FALSE(car.vehicle->CanRight());
  EXPECT_FALSE(car.vehicle->Right());
  EXPECT_TRUE(car.vehicle->isOverturned()) << "a refused righting leaves the car as it lay";
  // By now 3.5 seconds have passed since the drop, which leaves room for two still seconds even if
  // landing took up to 1.5.
  Seconds(2.5f);
  EXPECT_TRUE(car.vehicle->CanRight());
}

TEST_P(RightingTest, StandsOnItsWheelsFacingTheSameWay) {
  Car car = MakeFlipped();
  Seconds(4.0f);
  const Vector3 lay = car.position();
  ASSERT_TRUE(car.vehicle->Right());
  // Righting uses up the permission at once, before the car has had a step to move.
  EXPECT_FALSE(car.vehicle->CanRight());
  Seconds(2.0f);
  EXPECT_GT(car.transform().up().y, 0.99f);
  EXPECT_EQ(car.vehicle->groundedWheelCount(), 4);
  const Vector3 forward = car.transform().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 30.0f, 2.0f);
  // Height is left out, since the origin of a car on its roof lies higher than that of one on its
  // wheels.
  EXPECT_LT(glm::length(Vector3(car.position().x - lay.x, 0.0f, car.position().z - lay.z)), 0.3f);
  EXPECT_NEAR(car.position().y, kWheelRadius, 0.1f) << "on the road, not above or in it";
}

TEST_P(RightingTest, TrafficCarsRightThemselvesWhenAskedTo) {
  Car car = MakeFlipped();
  car.vehicle->autoRight = true;
  // Covers the fall, the still time and the settling afterwards; the test does not call Right()
  // itself.
  Seconds(5.0f);
  EXPECT_GT(car.transform().up().y, 0.99f);
}

// A car with a low mass on its side has no row here, because it does not stay down; the next test
// covers it.
INSTANTIATE_TEST_SUITE_P(Lying, RightingTest,
                         ::testing::Values(FlipCase{"OnItsRoof", 180.0f, false}, FlipCase{"OnItsSide", 90.0f, true},
                                           FlipCase{"OnItsRoofMassCentred", 180.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehicleTest, ALowMassTipsBackOffItsSideOnItsOwn) {
  MakeGround();
  Car car = MakeCar();
  car.transform().SetPositionAndRotation({0.0f, 1.5f, 0.0f},
                                         glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 0.0f, 1.0f)));
  // Neither Right() nor autoRight is used, so only the car's own weight can bring it up.
  Seconds(4.0f);
  EXPECT_GT(car.transform().up().y, 0.99f);
  EXPECT_EQ(car.vehicle->groundedWheelCount(), 4);
}

TEST_F(VehicleTest, AnUprightCarIsNeverRighted) {
  MakeGround();
  Car car = MakeCar();
  // Longer than the two still seconds, to show that standing still is not enough: the car must
  // also be overturned.
  Seconds(5.0f);
  EXPECT_FALSE(car.vehicle->isOverturned());
  EXPECT_FALSE(car.vehicle->Right());
}

}  // namespace
}  // namespace vehicletest
