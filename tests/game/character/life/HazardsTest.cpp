/*
 * Puts characters and cars into dangerous situations and then checks the items that repair a
 * player. Hazards supplies a gliding box as the car, a trigger volume as the water and a component
 * that keeps a character walking. SinkingCar adds the interface and camera objects that the water
 * changes when a driven car enters it. Consumables makes a player once and runs several cases on
 * it, so each case sets the counts and values it depends on. The physical tests work by placing
 * objects, stepping for a fixed time and reading the result.
 */
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/UseAid.h"
#include "game/character/UseEnergetic.h"
#include "game/world/WaterKill.h"
#include "game/menus/GameMenu.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarUserControl.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharLife;

class Hazards : public lifetest::LifeTest {
protected:
  // A heavy box gliding at `speed` along +z into whatever stands at the origin.
  engine::Rigidbody* LaunchCar(float speed, float mass = 2000.0f) {
    // The box is 1 long, so its front starts at z = -1.5, and 1 high around y = 0.9, so it hangs
    // 0.4 above the ground. Without gravity, drag or rotation it keeps its speed until it hits
    // something, which makes the impact speed the one asked for.
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(Vector3(0.0f, 0.9f, -2.0f));
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetFreezeRotation(true);
    car->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.5f, 1.0f, 1.0f));
    body->SetVelocity(Vector3(0.0f, 0.0f, speed));
    return body;
  }
  GameObject* MakeWater(const Vector3& at) {
    GameObject* water = GameObject::Create("DeepWater");
    // The volume is 2 high and centred on the given point, so at y = 1 it reaches from the ground
    // up to 2. Being a trigger, it lets bodies in instead of stopping them.
    water->transform().SetPosition(at);
    auto* box = water->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(6.0f, 2.0f, 6.0f));
    box->SetIsTrigger(true);
    water->AddComponent<game::WaterKill>();
    return water;
  }
  // Moves the character along +z every physics step, as a walking input would.
  class Walker : public engine::Component {
  public:
    void FixedUpdate() override {
      // Looked up again at each step because death removes the controller while this component
      // stays on the object.
      if (auto* tpc = GetComponent<game::ThirdPersonCharacter>()) tpc->Move(Vector3(0.0f, 0.0f, 1.0f), false, false);
    }
  };
};

TEST_F(Hazards, ATwoTonneCarAtThreeHurtsAndKnocksDownButAtTwoAndAHalfDoesNothing) {
  struct Case {
    float speed;
    float lifeAfter;
    bool knockedDown;
  };
  for (const Case c : {Case{3.0f, 94.0f, true}, Case{2.5f, 100.0f, false}}) {
    CharLife* life = MakeCharacter("Walker", Vector3(0.0f));
    // Lets the character settle on the ground before the car comes.
    Step(5, lifetest::kFrame);
    engine::Rigidbody* car = LaunchCar(c.speed);
    // The gap is at most 1.5, which the slower car covers in 0.6 seconds, so one second is enough
    // for either speed to reach the character.
    StepSeconds(1.0);
    EXPECT_NEAR(life->lifes, c.lifeAfter, 1e-3f) << "speed " << c.speed;
    EXPECT_EQ(Ragdolled(life), c.knockedDown) << "speed " << c.speed;
    // Clears the origin, so the next case meets neither the old body nor the old car.
    engine::Destroy(&car->gameObject());
    engine::Destroy(&life->gameObject());
    Step(1, lifetest::kFrame);
  }
}

TEST_F(Hazards, ACharacterWalkingIntoDeepWaterTakesTenThousand) {
  CharLife* life = MakeCharacter("Walker", Vector3(0.0f));
  life->gameObject().AddComponent<Walker>();
  // The water is 6 deep along z around z = 5, so its near edge is at z = 2 and the character
  // starts on dry ground.
  MakeWater(Vector3(0.0f, 1.0f, 5.0f));
  int hits = 0;
  const engine::Subscription sub = life->OnHealthChanged.Subscribe([&](float, float) { ++hits; });
  StepSeconds(6.0);
  // Life ends at -9900: the damage is taken in full and not stopped at zero.
  EXPECT_FLOAT_EQ(life->lifes, 100.0f - 10000.0f);
  EXPECT_EQ(hits, 1);  // the dismantled body's limbs in the water change nothing
  EXPECT_EQ(life->GetComponent<game::ThirdPersonCharacter>(), nullptr);
}

class SinkingCar : public Hazards {
protected:
  SinkingCar() {
    // Fixed here so the replaced death text does not depend on the machine's language; a test that
    // needs another one sets it afterwards.
    engine::Device::SetSystemLanguage("English");
    deathText_ = GameObject::Create("DeathText")->AddComponent<engine::Text>();
    deathText_->SetText("Scene text");
    // The text, the restart button and the chase camera start disabled, so finding them enabled
    // later is the work of the water.
    deathText_->SetEnabled(false);
    GameObject* restart = GameObject::Create("RestartButtonDeath");
    restartImage_ = restart->AddComponent<engine::Image>();
    restartButton_ = restart->AddComponent<engine::Button>();
    restartImage_->SetEnabled(false);
    restartButton_->SetEnabled(false);
    userPanel_ = GameObject::Create("UserPanel");
    GameObject* cameras = GameObject::Create("Main Camera");
    chase_ = cameras->AddComponent<game::CameraFollowCar>();
    chase_->SetEnabled(false);
    follow_ = cameras->AddComponent<game::CameraFollowChar>();
    // Reaches from z = 0 to z = 6. A car launched at 5 has its front at z = -1.5 and enters after
    // about 0.3 seconds.
    MakeWater(Vector3(0.0f, 1.0f, 3.0f));
  }
  // The time scale is global, so the slow motion would carry over into the tests that follow.
  ~SinkingCar() override { engine::Time::SetTimeScale(1.0f); }

  engine::Text* deathText_;
  engine::Image* restartImage_;
  engine::Button* restartButton_;
  GameObject* userPanel_;
  game::CameraFollowCar* chase_;
  game::CameraFollowChar* follow_;
};

TEST_F(SinkingCar, DrivingIntoTheWaterEndsTheRideInSlowMotion) {
  engine::Rigidbody* car = LaunchCar(5.0f);
  auto* controls = car->gameObject().AddComponent<game::CarUserControl>();
  StepSeconds(1.0);
  EXPECT_FALSE(controls->enabled());
  EXPECT_TRUE(deathText_->enabled());
  EXPECT_EQ(deathText_->text(), "You Are Dead");
  EXPECT_TRUE(restartImage_->enabled());
  EXPECT_TRUE(restartButton_->enabled());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_TRUE(chase_->enabled());
  // The chase camera takes over from the character camera and must follow this very car, with the
  // settings checked below.
  EXPECT_EQ(chase_->target.Get(), car);
  EXPECT_FLOAT_EQ(chase_->dist, 5.0f);
  EXPECT_FLOAT_EQ(chase_->camera_speed_kof, 10.0f);
  EXPECT_TRUE(chase_->fixet_to_target);
  EXPECT_FALSE(follow_->enabled());
  EXPECT_FALSE(userPanel_->activeSelf());
}

TEST_F(SinkingCar, RussianDevicesKeepTheScenesText) {
  // Replaces the English set by the fixture before the car reaches the water. The text is still
  // shown but keeps its wording.
  engine::Device::SetSystemLanguage("Russian");
  LaunchCar(5.0f)->gameObject().AddComponent<game::CarUserControl>();
  StepSeconds(1.0);
  EXPECT_TRUE(deathText_->enabled());
  EXPECT_EQ(deathText_->text(), "Scene text");
}

TEST_F(SinkingCar, ACarWithoutItsDriverTriggersNothing) {
  // The control is switched off before the first step, so the car is driverless when it enters the
  // water, and none of the changes may happen.
  LaunchCar(5.0f)->gameObject().AddComponent<game::CarUserControl>()->SetEnabled(false);
  StepSeconds(1.0);
  EXPECT_FALSE(deathText_->enabled());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(chase_->enabled());
  EXPECT_TRUE(userPanel_->activeSelf());
}

class Consumables : public lifetest::LifeTest {
protected:
  Consumables() {
    player_ = MakePlayer();
    params_ = player_->GetComponent<game::CharParameters>();
    tpc_ = player_->GetComponent<game::ThirdPersonCharacter>();
    // One frame lets the player's components start before the cases overwrite their values.
    Step(1, lifetest::kFrame);
  }
  CharLife* player_;
  game::CharParameters* params_;
  game::ThirdPersonCharacter* tpc_;
};

TEST_F(Consumables, TheFirstAidButtonHealsToFullOnlyWhenHurtAndOnlyWithAKit) {
  struct Case {
    int kits;
    float life;
    int kitsAfter;
    float lifeAfter;
  };
  // At full life the kit is kept; at 40 one of two kits is spent and life returns to 100; with no
  // kit life stays at 40.
  for (const Case c : {Case{1, 100.0f, 1, 100.0f}, Case{2, 40.0f, 1, 100.0f}, Case{0, 40.0f, 0, 40.0f}}) {
    params_->inventarAids = c.kits;
    player_->lifes = c.life;
    GameObject* buttonObject = GameObject::Create("AidButton");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<game::UseAid>();
    Step(1, lifetest::kFrame);  // the click handler is taken on the first frame
    button->onClick.Raise();
    EXPECT_EQ(params_->inventarAids, c.kitsAfter) << c.kits << " kits at " << c.life;
    EXPECT_FLOAT_EQ(player_->lifes, c.lifeAfter) << c.kits << " kits at " << c.life;
    engine::Destroy(buttonObject);
  }
}

TEST_F(Consumables, TheEnergyDrinkRefillsStaminaOnlyWhenShort) {
  struct Case {
    int drinks;
    float stamina;
    int drinksAfter;
    float staminaAfter;
  };
  // A maximum of 2 makes a refill differ from the usual stamina: 0.5 must rise to 2, and a player
  // already at 2 keeps the drink.
  params_->SetMax_stamina(2.0f);
  for (const Case c : {Case{1, 2.0f, 1, 2.0f}, Case{1, 0.5f, 0, 2.0f}, Case{0, 0.5f, 0, 0.5f}}) {
    params_->inventarEnergetics = c.drinks;
    tpc_->staminaParam = c.stamina;
    GameObject* buttonObject = GameObject::Create("EnergyButton");
    buttonObject->AddComponent<engine::Button>();
    auto* use = buttonObject->AddComponent<game::UseEnergetic>();
    // The handler is called directly, so no frame has to pass for the button to connect it.
    use->OnClick();
    EXPECT_EQ(params_->inventarEnergetics, c.drinksAfter);
    EXPECT_FLOAT_EQ(tpc_->staminaParam, c.staminaAfter);
    engine::Destroy(buttonObject);
  }
}

}  // namespace
