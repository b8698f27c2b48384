// The player's side of driving: input axes, on-screen buttons, the
// dashboard and the car camera.

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarCamera.h"
#include "engine/vehicles/Dashboard.h"
#include "engine/vehicles/DrivingButtons.h"
#include "tests/engine/vehicles/VehicleTestSupport.h"

namespace vehicletest {
namespace {

// The tests press widgets and set axes as a player would, then read the result off the car, the
// texts or the camera.
class DrivingUiTest : public VehicleTest {
protected:
  engine::InputSystem& input() { return runtime_.System<engine::InputSystem>(); }
  template <class W>
  W* MakeWidget(const char* name) {
    // Each widget gets an object of its own, so a test can destroy one and leave the others alive.
    return engine::GameObject::Create(name)->AddComponent<W>();
  }
};

TEST_F(DrivingUiTest, TheInputAxesDriveTheCar) {
  MakeGround();
  Car car = MakeCar();
  car.object->AddComponent<engine::CarUserInput>();
  Settle();
  input().SetAxis("Vertical", 1.0f);
  input().SetAxis("Horizontal", -1.0f);
  Seconds(2.0f);
  EXPECT_GT(car.speed(), 4.0f);
  // The car starts out facing +z, so the x of its forward vector is the sine of its heading: -0.2
  // is about 11.5 degrees to the left.
  EXPECT_LT(car.transform().forward().x, -0.2f) << "turned left";
  // The car is still rolling forwards here, so the same axis value has to brake it first and then
  // back it up. Speed is signed, and a value below zero proves reversing and not just a stop.
  input().SetAxis("Vertical", -1.0f);
  input().SetAxis("Horizontal", 0.0f);
  Seconds(3.0f);
  EXPECT_LT(car.speed(), -0.5f) << "braked, then reversed";
}

// The switches between the vertical axis and the car, and whether the car should move with them
// set so. The first row leaves the way open and each other row changes exactly one switch, so a
// failing case points at the switch concerned.
struct GateCase {
  const char* name;
  bool aiDriven;
  bool controllable;
  bool inputEnabled;
  bool drives;
};

class PlayerInputGate : public DrivingUiTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PlayerInputGate, ReachesOnlyACarThePlayerDrives) {
  const GateCase c = GetParam();
  MakeGround();
  Car car = MakeCar();
  auto* user = car.object->AddComponent<engine::CarUserInput>();
  car.controller->AIController = c.aiDriven;
  car.controller->canControl = c.controllable;
  user->SetEnabled(c.inputEnabled);
  input().SetAxis("Vertical", 1.0f);
  Seconds(2.0f);
  // One comparison covers both outcomes: more than 2 m/s counts as driven, and the row says
  // whether that is wanted.
  EXPECT_EQ(car.speed() > 2.0f, c.drives);
}

// The last argument names each case after its row. GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerInputGate,
                         ::testing::Values(GateCase{"Player", false, true, true, true},
                                           GateCase{"AIDriven", true, true, true, false},
                                           GateCase{"Locked", false, false, true, false},
                                           GateCase{"InputOff", false, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DrivingUiTest, OnScreenPedalsDriveTheListedCarsThePlayerMayDrive) {
  MakeGround();
  Car mine = MakeCar({-5.0f, 0.0f, 0.0f});
  Car parked = MakeCar({5.0f, 0.0f, 0.0f});
  mine.object->AddComponent<engine::CarUserInput>();
  parked.object->AddComponent<engine::CarUserInput>();
  parked.controller->canControl = false;
  auto* buttons = MakeWidget<engine::DrivingButtons>("DrivingButtons");
  auto* gas = MakeWidget<engine::Selectable>("Gas");
  auto* right = MakeWidget<engine::Selectable>("Right");
  buttons->gasPedal = gas;
  buttons->steerRightButton = right;
  // Called once both cars exist. The count of two shows that the locked car is listed as well, so
  // it is canControl, not absence from the list, that must keep it still.
  buttons->GetVehicles();
  EXPECT_EQ(buttons->vehicles().size(), 2u);
  gas->OnPointerDown({});
  right->OnPointerDown({});
  Step();
  // After one frame the steering lies strictly between 0 and 1, and two seconds later it is at 1:
  // it ramps up and then stops at full lock.
  EXPECT_GT(buttons->steer(), 0.0f);
  EXPECT_LT(buttons->steer(), 1.0f) << "the wheel turns gradually";
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(buttons->steer(), 1.0f);
  EXPECT_GT(mine.speed(), 4.0f);
  EXPECT_GT(mine.transform().forward().x, 0.2f);
  EXPECT_LT(std::abs(parked.speed()), 0.05f);
  gas->OnPointerUp({});
  // The gas pedal lives on another object and outlives this, so it can still be pressed below. The
  // car must slow down all the same, which it would not do if the last gas value stayed in its
  // controller.
  engine::Destroy(&buttons->gameObject());
  gas->OnPointerDown({});  // nobody reads it any more
  const float before = mine.speed();
  Seconds(1.0f);
  EXPECT_LT(mine.speed(), before) << "buttons that are gone no longer hold the gas down";
}

TEST_F(DrivingUiTest, TheExitButtonTellsTheGame) {
  auto* buttons = MakeWidget<engine::DrivingButtons>("DrivingButtons");
  auto* exit = MakeWidget<engine::Button>("Exit");
  buttons->exitButton = exit;
  int exits = 0;
  // The handler writes to exits by reference. Since exits is declared first, it is destroyed after
  // the subscription.
  engine::Subscription onExit = buttons->onExit.Subscribe([&] { ++exits; });
  Step();
  exit->OnPointerClick({});
  EXPECT_EQ(exits, 1);
}

TEST_F(DrivingUiTest, TheDashboardShowsSpeedGearAndRevs) {
  MakeGround();
  Car car = MakeCar();
  auto* dashboard = MakeWidget<engine::Dashboard>("Dashboard");
  auto* speed = MakeWidget<engine::Text>("Speed");
  auto* gear = MakeWidget<engine::Text>("Gear");
  auto* revs = MakeWidget<engine::Image>("Revs");
  dashboard->speedText = speed;
  dashboard->gearText = gear;
  dashboard->rpmGauge = revs;
  Step();
  EXPECT_EQ(speed->text(), "0");
  EXPECT_EQ(gear->text(), "N") << "no car yet";
  dashboard->currentCarController = car.controller;
  Settle();
  EXPECT_EQ(gear->text(), "1");
  // The gauge shows revs as a share of maxRpm, so with no gas it rests at the idle share and not
  // at zero.
  EXPECT_NEAR(revs->fillAmount(), car.controller->idleRpm / car.controller->maxRpm, 0.02f);
  car.controller->gasInput = 1.0f;
  while (car.speed() < 10.0f) Step();
  Step();
  // The text is in whole km/h, rounded to the nearest: 10 m/s reads 36, and 10.2 m/s is 36.72 and
  // reads 37.
  EXPECT_EQ(speed->text(), std::to_string(static_cast<int>(std::round(car.speed() * 3.6f))));
  EXPECT_GT(revs->fillAmount(), car.controller->idleRpm / car.controller->maxRpm);
  // From 10 m/s the car must first brake to a standstill before it can back up, hence the four
  // seconds before the gear is read.
  car.controller->gasInput = -1.0f;
  Seconds(4.0f);
  EXPECT_EQ(gear->text(), "R");
  // A dead engine shows neutral whatever gear was in use, and its gauge drops to exactly 0, below
  // the idle share.
  car.controller->KillEngine();
  Step();
  EXPECT_EQ(gear->text(), "N");
  EXPECT_EQ(revs->fillAmount(), 0.0f);
}

TEST_F(DrivingUiTest, TheCarCameraSitsBehindThePlayersCar) {
  MakeGround();
  // A heading of 90 degrees turns the car from +z to +x, so behind it is -x. This shows that the
  // camera's offset follows the car and not a fixed world axis.
  Car car = MakeCar({0.0f, 0.0f, 0.0f}, 90.0f);
  auto* camera = MakeWidget<engine::CarCamera>("CameraRig");
  camera->SetPlayerCar(car.object);
  EXPECT_EQ(camera->playerCar.Get(), car.object);
  // A single frame is enough: the camera is expected in its place at once, not gliding there from
  // where it was created.
  Step();
  const Vector3 at = camera->transform().position();
  EXPECT_NEAR(at.x, -camera->distance, 0.2f) << "behind a car heading along +x";
  EXPECT_NEAR(at.y, car.position().y + camera->height, 0.2f);
  EXPECT_GT(camera->transform().forward().x, 0.9f) << "looking at it";
  car.controller->gasInput = 1.0f;
  Seconds(3.0f);
  const Vector3 now = camera->transform().position();
  EXPECT_GT(now.x, 5.0f) << "it follows";
  EXPECT_LT(now.x, car.position().x);
}

TEST_F(DrivingUiTest, TheCarCameraComesInFrontOfAWall) {
  MakeGround();
  Car car = MakeCar();
  // The wall is 0.5 thick and centred on z = -4, so its near face is at -4 + 0.25 = -3.75, the
  // limit checked below. The car's body ends at z = -2.1 and does not touch it.
  MakeWall({0.0f, 2.0f, -4.0f}, {10.0f, 4.0f, 0.5f});
  auto* camera = MakeWidget<engine::CarCamera>("CameraRig");
  camera->SetPlayerCar(car.object);
  Step();
  EXPECT_GT(camera->transform().position().z, -3.75f) << "on the car's side of the wall";
}

}  // namespace
}  // namespace vehicletest
