// What hurts a car and how it ends: collisions, explosions, blows, the
// fire and the explosion that follows it, and the driver put out in time.

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEffect.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/combat/ExplosionDamage.h"
#include "game/world/CarLife.h"
#include "game/world/CarUserControl.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

// Effects of the scene by their object's name ("Sparks", "Explosion").
int CountNamed(const char* name) {
  int n = 0;
  // Adds one for each effect component whose object has this name, as the comparison gives 0 or 1.
  for (engine::ParticleEffect* effect : engine::FindObjectsOfType<engine::ParticleEffect>())
    n += effect->gameObject().name() == name;
  return n;
}

class CarDamageTest : public CarsTest {
protected:
  // The second of settling lets the drop from 0.4 m die away, so that the tests measure their own
  // hits against a resting car.
  CarDamageTest() {
    MakeGround();
    car_ = Spawn("templates/cars/Saloon", Vector3(0.0f, 0.4f, 0.0f));
    life_ = car_->GetComponent<game::CarLife>();
    Seconds(1.0f);
  }
  // Damage is counted from a full life of 500. The drop onto the ground must therefore cost
  // nothing, or each expected value would be off by that amount.
  float Taken() const { return 500.0f - life_->lifes; }
  engine::Rigidbody* carBody() const { return car_->GetComponent<engine::Rigidbody>(); }

  GameObject* car_ = nullptr;
  game::CarLife* life_ = nullptr;
};

// A heavy body running into the parked car is measured by its mass and the
// closing speed.
TEST_F(CarDamageTest, ABodyOfFifteenHundredKilogramsClosingAtTwentyMetresPerSecondDoesThirty) {
  GameObject* ram = GameObject::Create("Ram");
  // The ram's front face starts at z 3.1 and moves 0.4 m a step towards the car, which faces it
  // along +z. The 0.3 s below are 15 steps, room for 6 m of free travel.
  ram->transform().SetPosition({0.0f, 0.7f, 3.6f});
  ram->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 0.5f, 1.0f});
  auto* body = ram->AddComponent<engine::Rigidbody>();
  body->SetMass(1500.0f);
  // Without gravity the ram keeps its height and arrives at the full 20 m/s. Mass times speed is
  // then 1500 * 20 = 30000, and the 30 expected is a thousandth of it.
  body->SetUseGravity(false);
  body->SetVelocity({0.0f, 0.0f, -20.0f});
  Seconds(0.3f);
  EXPECT_NEAR(Taken(), 30.0f, 0.5f);
}

// One run into a wall: the speed in m/s, the damage expected from it, and whether sparks must
// appear.
struct WallCase {
  float speed;
  float damage;
  bool sparks;
};

class WallHitTest : public CarDamageTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallHitTest, AWallHitTakesHalfTheSpeedAndThrowsSparksAboveFive) {
  const WallCase c = GetParam();
  // The wall's near face is at z 2.75. Eight steps carry the car up to 3.2 m at 20 m/s but only
  // 1.28 m at 8 m/s, so moving the wall much further away would make the slow case miss it.
  MakeWall({0.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f});
  carBody()->SetVelocity(car_->transform().forward() * c.speed);
  Steps(8);
  EXPECT_NEAR(Taken(), c.damage, 0.3f);
  // Compares presence, not number: a hit may leave more than one spark effect, but the slow case
  // must leave none.
  EXPECT_EQ(CountNamed("Sparks") > 0, c.sparks);
  // The sparks go after half a second.
  Seconds(0.5f);
  EXPECT_EQ(CountNamed("Sparks"), 0);
}

// Half of 20 is 10, above the limit of five, so sparks fly. Half of 8 is 4, below it, so the
// damage counts but no sparks appear.
INSTANTIATE_TEST_SUITE_P(Speeds, WallHitTest,
                         ::testing::Values(WallCase{20.0f, 10.0f, true}, WallCase{8.0f, 4.0f, false}));

// A hit as the physics reports it: the car at `speed` into a static wall.
engine::Collision WallHit(engine::Collider& wall, float speed) {
  // Filled by hand so that a test can give hits of an exact speed without driving the car. The
  // single contact lies at the wall's centre, which is enough for a handler that wants a contact
  // point.
  engine::Collision hit;
  hit.collider = &wall;
  hit.gameObject = &wall.gameObject();
  hit.relativeVelocity = Vector3(0.0f, 0.0f, speed);
  engine::ContactPoint contact;
  contact.point = wall.transform().position();
  contact.otherCollider = &wall;
  hit.contacts.push_back(contact);
  return hit;
}

TEST_F(CarDamageTest, SeventeenHardHitsSetTheCarOnFireAndItExplodesTenSecondsAfterTheLast) {
  GameObject* wall = MakeWall({0.0f, 1.0f, 30.0f}, {6.0f, 2.0f, 0.5f});
  auto& collider = *wall->GetComponent<engine::Collider>();
  // A hit at 60 takes 30, so sixteen take 480 and leave 20 of the 500. The seventeenth brings the
  // life below zero and lights the fire. The wall stands 30 m off, so the parked car does not
  // touch it and no other hits mix in.
  for (int i = 0; i < 16; ++i) life_->OnCollisionEnter(WallHit(collider, 60.0f));
  EXPECT_FLOAT_EQ(life_->Lifes(), 20.0f);
  EXPECT_FALSE(life_->pozhar);
  EXPECT_FALSE(life_->fire->activeSelf());
  life_->OnCollisionEnter(WallHit(collider, 60.0f));
  EXPECT_TRUE(life_->pozhar);
  EXPECT_TRUE(life_->fire->activeSelf());
  // The reference turns false once the car is destroyed. The raw pointers car_ and life_ must not
  // be used after that point.
  const engine::Ref<GameObject> car(car_);
  Seconds(9.9f);
  ASSERT_TRUE(car) << "still burning";
  // Another hit while burning does not restart the clock.
  life_->SetDamage(30.0f);
  // The fire has now burnt 10.1 s, just past its ten. Had the hit at 9.9 s restarted the clock,
  // the car would still exist.
  Seconds(0.2f);
  EXPECT_FALSE(car);
  EXPECT_EQ(CountNamed("Explosion"), 1);
  Seconds(1.0f);
  EXPECT_EQ(CountNamed("Explosion"), 0) << "the explosion is removed after a second";
}

TEST_F(CarDamageTest, AnExplosionTwoMetresFromABodyColliderTakesFourTimesItsDamageOverTheDistance) {
  std::vector<engine::Collider*> colliders;
  car_->GetComponentsInChildren(colliders);
  // Triggers are left out because the expected sum is made of the solid body colliders alone.
  std::erase_if(colliders, [](engine::Collider* c) { return c->isTrigger(); });
  ASSERT_FALSE(colliders.empty());
  // Placed 2 m from the first collider's transform, which by itself gives 100 * 4 / 2 = 200.
  const Vector3 centre = colliders.front()->transform().position() + Vector3(2.0f, 0.0f, 0.0f);
  float expected = 0.0f;
  // Each body collider adds its own share, measured to its transform. The sum does not look at the
  // range of 5 m set below, so it holds only while all of them lie inside it.
  for (engine::Collider* c : colliders) expected += 100.0f * 4.0f / glm::distance(c->transform().position(), centre);
  GameObject* blast = GameObject::Create("Blast");
  blast->transform().SetPosition(centre);
  auto* damage = blast->AddComponent<game::ExplosionDamage>();
  damage->explosionRange = 5.0f;
  damage->explosionDamage = 100.0f;
  Steps(1);
  EXPECT_NEAR(Taken(), expected, 0.01f);
  EXPECT_GE(Taken(), 200.0f) << "the nearest collider alone takes 200";
}

TEST_F(CarDamageTest, APunchDamagesTheCarAndStopsATrafficDriver) {
  auto* controller = car_->GetComponent<engine::CarController>();
  auto* driver = car_->GetComponent<engine::CarAIDriver>();
  // Puts the car into the traffic state by hand, so that the punch has a driver to stop.
  driver->SetEnabled(true);
  controller->AIController = true;
  // The hero stands at the car's left side, facing it.
  GameObject* hero = Spawn("templates/Player", car_->transform().position() + Vector3(-1.5f, -0.4f, 0.0f), 90.0f);
  // A heading of 90 degrees turns the hero from +z to +x, where the car stands 1.5 m away. The
  // steps let him and the physics take up their places before the blow.
  Steps(2);
  auto* fighter = hero->GetComponent<game::ThirdPersonCharacter>();
  fighter->MakeUdar();
  // Checked without a step after the blow, so both the damage and the stopping of the driver must
  // happen inside the call.
  EXPECT_NEAR(Taken(), 20.0f * fighter->strangthParam, 1e-3f);
  EXPECT_FALSE(driver->enabled());
  EXPECT_FALSE(controller->AIController);
}

}  // namespace
