// Offering a car, getting in and out, and the order in which the game
// hears of it.

#include <glm/geometric.hpp>

#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/character/CharLife.h"
#include "game/character/RagdollHelper.h"
#include "game/world/CarDetecting.h"
#include "game/world/CarLife.h"
#include "game/world/CarUserControl.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

// The player stands at the origin and the car 2.4 m to his right, facing +z. A rolling car
// therefore passes along his side and does not run into him.
class CarEnterTest : public CarsTest {
protected:
  CarEnterTest() {
    MakeGround();
    MakePlayerRig();
    car_ = Spawn("templates/cars/Saloon", Vector3(2.4f, 0.4f, 0.0f));
    Seconds(1.0f);  // the car settles on its springs
  }
  engine::Rigidbody* carBody() const { return car_->GetComponent<engine::Rigidbody>(); }

  GameObject* car_ = nullptr;
};

// Rolling along its length past the player, a car is offered only while it
// is slower than 1 m/s.
TEST_F(CarEnterTest, ACarRollingSlowerThanOneMetrePerSecondIsOfferedAndAFasterOneIsNot) {
  struct Case {
    float speed;
    bool offered;
  };
  // The cases share one car and run in this order on purpose of state: the fast one follows an
  // offer and must withdraw it, and the standing one must bring it back.
  for (const Case& c : {Case{0.9f, true}, Case{1.1f, false}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.speed);
    // Clears the offer left by the case before, so that a stale target cannot pass for a new one.
    button_->Offer(nullptr);
    carBody()->SetVelocity(car_->transform().forward() * c.speed);
    auto* detector = player_->GetComponent<game::CarDetecting>();
    ASSERT_NE(detector, nullptr);
    // The detector is asked directly, on the speed just set. The button is checked after a step,
    // since it takes up the result as the game runs.
    EXPECT_EQ(detector->FindCar() == car_, c.offered);
    Steps(1);
    EXPECT_EQ(button_->button->activeSelf(), c.offered);
    if (c.offered) {
      EXPECT_EQ(button_->GetTargetCar(), car_);
    }
  }
}

TEST_F(CarEnterTest, GettingInRaisesTheEventOnceTheCarIsAlreadyUnderThePlayersControl) {
  auto* controller = car_->GetComponent<engine::CarController>();
  auto* driver = car_->GetComponent<engine::CarAIDriver>();
  // The car starts as traffic, with its AI in charge. Otherwise the checks that control was taken
  // from the AI would hold without anything having happened.
  driver->SetEnabled(true);
  controller->AIController = true;
  int raised = 0;
  // The handler runs inside the click, so these checks see the state at the very moment the event
  // is raised. The counter matters too: if the event were not raised, the checks in here would be
  // skipped and nothing would fail.
  engine::Subscription in = button_->OnGetInTheCar.Subscribe([&](game::CharLife& life, game::CarLife& carLife) {
    ++raised;
    EXPECT_EQ(&life.gameObject(), player_);
    EXPECT_EQ(&carLife.gameObject(), car_);
    EXPECT_TRUE(controller->canControl);
    EXPECT_FALSE(controller->AIController);
    EXPECT_FALSE(controller->sleepingRigid);
    // The engine may still be turning over when the event is raised, so either state is accepted.
    EXPECT_TRUE(controller->engineRunning() || controller->engineStarting());
    EXPECT_TRUE(car_->GetComponent<game::CarUserControl>()->enabled());
    EXPECT_TRUE(carCamera_->enabled());
    EXPECT_EQ(carCamera_->playerCar.Get(), car_);
    EXPECT_FALSE(follow_->enabled());
    EXPECT_FALSE(player_->activeSelf());
    EXPECT_FALSE(walkingHud_->activeSelf());
  });
  // One step lets the button pick up the car beside the player. Without a target the click would
  // have nothing to enter.
  Steps(1);
  ASSERT_EQ(button_->GetTargetCar(), car_);
  button_->OnClick();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(button_->driving());
  // The removal takes effect by the next step. The driver pointer fetched above must not be used
  // from here on.
  Steps(1);
  EXPECT_EQ(car_->GetComponent<engine::SimpleCarAIDriver>(), nullptr) << "the AI driver is removed";
}

// One way of leaving: the car's speed in m/s, and whether the player is thrown out as a ragdoll.
struct ExitCase {
  float speed;
  bool thrown;
};

class CarExitTest : public CarEnterTest, public ::testing::WithParamInterface<ExitCase> {};

// At 9 m/s the player steps out 2 m to the car's right on his feet; at
// 12 m/s he tumbles out at the car's speed, thrown only after the game
// heard he got out.
TEST_P(CarExitTest, LeavingAMovingCar) {
  const ExitCase c = GetParam();
  Steps(1);
  button_->OnClick();
  Steps(5);
  ASSERT_TRUE(button_->driving());
  auto* helper = player_->GetComponent<game::RagdollHelper>();
  ASSERT_NE(helper, nullptr);
  const Vector3 velocity = car_->transform().forward() * c.speed;
  // Worked out before the click. No step runs between this and the event, so the car has not moved
  // and the place can be compared to a millimetre.
  const Vector3 side = car_->transform().position() + car_->transform().right() * 2.0f;
  carBody()->SetVelocity(velocity);
  int raised = 0;
  engine::Subscription out = button_->OnGetOutTheCar.Subscribe([&](game::CharLife&, game::CarLife&) {
    ++raised;
    EXPECT_FALSE(helper->ragdolled()) << "thrown before the game heard he got out";
    // The player must be almost at rest when the event is raised. The car's speed is passed on to
    // his body afterwards, as the check on the bodies below shows.
    EXPECT_LT(glm::length(player_->GetComponent<engine::Rigidbody>()->velocity()), 0.5f);
    EXPECT_LT(glm::distance(player_->transform().position(), side), 1e-3f) << "2 m to the car's right";
  });
  // The same button lets the player out when he is driving.
  button_->OnClick();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(button_->driving());
  EXPECT_TRUE(player_->activeSelf());
  EXPECT_TRUE(follow_->enabled());
  EXPECT_FALSE(carCamera_->enabled());
  EXPECT_FALSE(car_->GetComponent<game::CarUserControl>()->enabled());
  auto* controller = car_->GetComponent<engine::CarController>();
  EXPECT_FALSE(controller->canControl);
  EXPECT_FALSE(controller->engineRunning() || controller->engineStarting());
  // Read straight after the click, so the throw must happen within it and not in a later step.
  EXPECT_EQ(helper->ragdolled(), c.thrown);
  if (c.thrown) {
    std::vector<engine::Rigidbody*> bodies;
    player_->GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody* body : bodies) {
      if (body->isKinematic()) continue;  // the fallen body's root follows its hips
      // Only the part of the velocity along the car's direction counts. At 12 m/s each free body
      // must keep more than 9.6 m/s of it.
      EXPECT_GT(glm::dot(body->velocity(), glm::normalize(velocity)), 0.8f * c.speed);
    }
  }
}

// The two speeds lie on either side of the limit for being thrown out.
INSTANTIATE_TEST_SUITE_P(Speeds, CarExitTest, ::testing::Values(ExitCase{9.0f, false}, ExitCase{12.0f, true}));

}  // namespace
