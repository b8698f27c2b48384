// A burning car puts its driver out once, in its last second, and never
// puts him back in.

#include "game/world/CarLife.h"
#include "game/world/CarUserControl.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

// Puts the player on foot beside a car that the button can target; each test then sets that car on
// fire.
class BurningCarTest : public CarsTest {
protected:
  BurningCarTest() {
    MakeGround();
    MakePlayerRig();
    car_ = Spawn("templates/cars/Saloon", Vector3(2.4f, 0.4f, 0.0f));
    // Gives the car time to settle from its 0.4 m drop and the button time to pick it as its
    // target.
    Seconds(1.0f);
  }
  GameObject* car_ = nullptr;
};

TEST_F(BurningCarTest, TheDriverIsPutOutOnceInTheLastSecondAndTheCarThenExplodes) {
  int ins = 0;
  int outs = 0;
  engine::Subscription in = button_->OnGetInTheCar.Subscribe([&](game::CharLife&, game::CarLife&) { ++ins; });
  engine::Subscription out = button_->OnGetOutTheCar.Subscribe([&](game::CharLife&, game::CarLife&) { ++outs; });
  ASSERT_EQ(button_->GetTargetCar(), car_);
  // The same click gets the player in and out, so a repeated one during the last second would
  // toggle him back in.
  button_->OnClick();
  ASSERT_TRUE(button_->driving());
  car_->GetComponent<game::CarLife>()->SetDamage(500.0f);
  // The car burns for ten seconds. The checks fall at 8.9 s, still driving; 9.1 s, put out; 9.9 s,
  // car still there; and 10.2 s, car gone.
  Seconds(8.9f);
  EXPECT_TRUE(button_->driving()) << "the driver stays in until the last second";
  ASSERT_TRUE(car_->GetComponent<game::CarLife>()->fire) << "the flames last as long as the car burns";
  EXPECT_TRUE(car_->GetComponent<game::CarLife>()->fire->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(button_->driving());
  EXPECT_TRUE(player_->activeSelf());
  EXPECT_EQ(outs, 1);
  // The last second runs out over many frames: each would have clicked.
  const engine::Ref<GameObject> car(car_);
  Seconds(0.8f);
  ASSERT_TRUE(car);
  EXPECT_FALSE(car_->GetComponent<game::CarUserControl>()->enabled());
  Seconds(0.3f);
  // The Ref turns false when the object is destroyed, whereas car_ is a raw pointer and must not
  // be used from here on.
  EXPECT_FALSE(car);
  EXPECT_EQ(ins, 1);
  EXPECT_EQ(outs, 1);
  EXPECT_FALSE(button_->driving());
  EXPECT_TRUE(player_->activeSelf());
}

TEST_F(BurningCarTest, ACarBurningNextToTheWalkingPlayerLeavesHimOnFoot) {
  int ins = 0;
  engine::Subscription in = button_->OnGetInTheCar.Subscribe([&](game::CharLife&, game::CarLife&) { ++ins; });
  car_->GetComponent<game::CarLife>()->SetDamage(500.0f);
  // Runs past the full ten seconds, so the moment at which a driver would be put out has come and
  // gone.
  Seconds(10.5f);
  EXPECT_EQ(ins, 0);
  EXPECT_FALSE(button_->driving());
  EXPECT_TRUE(player_->activeSelf());
}

}  // namespace
