// The vehicle core against the object model: bodies that come and go,
// wheel visuals, registration by name.

#include <cmath>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

using LifecycleTest = VehicleTest;

// Runs an action in its FixedUpdate, between the fixed steps of a frame.
class StepAction final : public engine::Component {
public:
  void FixedUpdate() override {
    if (--stepsLeft == 0 && action) action();
  }
  int stepsLeft = 0;
  std::function<void()> action;
};

struct GoneCase {
  const char* name;
  bool wholeCar;
};

class GoneMidFrame : public VehicleTest, public ::testing::WithParamInterface<GoneCase> {};

// A body destroyed between two fixed steps of one frame leaves the world
// at the next step, before its vehicle hears of it: the vehicle must not
// step on it (the sanitizer build catches any use after it is freed).
TEST_P(GoneMidFrame, LeavesNoVehicleSteppingOnIt) {
  MakeGround();
  Car car = MakeCar();
  car.controller->gasInput = 1.0f;
  Seconds(1.0f);
  auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<StepAction>();
  trigger->stepsLeft = 2;
  const bool wholeCar = GetParam().wholeCar;
  trigger->action = [&car, wholeCar] {
    if (wholeCar) {
      engine::Destroy(car.object);
    } else {
      engine::Destroy(car.body);
    }
  };
  runtime_.Frame(0.1);  // five fixed steps in one frame
  Seconds(1.0f);
  if (!wholeCar) {
    EXPECT_FALSE(car.vehicle->isHolding());
    EXPECT_EQ(car.vehicle->rigidbody(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(What, GoneMidFrame, ::testing::Values(GoneCase{"TheBody", false}, GoneCase{"TheCar", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LifecycleTest, ABodySwitchedOffAndOnAgainDrivesOn) {
  MakeGround();
  Car car = MakeCar();
  Settle();
  car.body->SetEnabled(false);
  Step(3);
  car.body->SetEnabled(true);
  car.controller->gasInput = 1.0f;
  Seconds(2.0f);
  EXPECT_GT(car.speed(), 4.0f);
  EXPECT_EQ(car.vehicle->groundedWheelCount(), 4);
}

TEST_F(LifecycleTest, WithoutARigidbodyItSaysSoOnce) {
  MakeGround();
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<engine::VehicleBody>();
  Step(5);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains("VehicleBody on 'Lone' needs a Rigidbody on the same object"));
  EXPECT_EQ(lone->groundedWheelCount(), 0);
}

TEST_F(LifecycleTest, WheelVisualsSitOnTheRoadAndSteerWithTheWheels) {
  MakeGround();
  Car car = MakeCar();
  Settle();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(car.wheels[i]->transform().position().y, kWheelRadius, 0.02f) << "wheel " << i << " on the road";
  }
  car.controller->steerInput = 1.0f;
  Seconds(0.5f);
  const float steer = car.vehicle->steerAngle();
  EXPECT_NEAR(steer, car.vehicle->maxSteerAngle, 1.0f);
  const Vector3 front = car.wheels[0]->transform().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(front.x, front.z)), steer, 0.5f);
  const Vector3 rear = car.wheels[2]->transform().forward();
  EXPECT_NEAR(rear.x, 0.0f, 1e-3f) << "rear wheels do not steer";
  car.controller->steerInput = 0.0f;
  car.controller->gasInput = 1.0f;
  Seconds(1.0f);
  EXPECT_GT(car.vehicle->WheelRpm(2), 10.0f);
  EXPECT_LT(std::abs(car.wheels[2]->transform().up().y), 0.999f) << "the wheel turns as it rolls";
}

TEST_F(LifecycleTest, EveryComponentIsKnownByName) {
  for (const char* name : {"VehicleBody", "CarController", "CarAIDriver", "CarUserInput", "CarCamera", "DrivingButtons",
                           "Dashboard", "SimpleCarController", "SimpleCarAIDriver"}) {
    auto made = engine::ComponentRegistry::Create(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(engine::ComponentRegistry::NameOf(*made), name);
  }
}

}  // namespace
}  // namespace vehicletest
