/*
 * Checks what a single attack or blast does to whatever it meets: crates, characters, limbs and
 * cars. Targets record their blows instead of suffering them, so damage can be compared as plain
 * numbers, while pushes are read from the rigid bodies' velocity. Tests step once after building
 * the scene, attack, and step again before reading a velocity. Strength scales a knife's blow but
 * not a pistol's, and a blast weakens with distance.
 */
#include <glm/geometric.hpp>

#include "engine/core/TemplateRef.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/ExplosionDamage.h"
#include "game/combat/MeeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using combattest::RecordingCar;
using combattest::RecordingLife;

// Bodies from MakeCrate and MakeTarget have gravity switched off, so a speed measured after a hit
// comes from the hit and not from falling.
class Impact : public CombatTest {
protected:
  // A pistol from the content, held by nobody, aiming along +Z (its muzzle
  // fires along its negative X axis).
  game::RangedWeapon* MakePistol() {
    engine::GameObject* gun =
        engine::TemplateRef{"templates/weapons/Pistol"}.Instantiate({0, 1, 0}, engine::EulerDegrees({0, 90, 0}));
    EXPECT_NE(gun, nullptr);
    auto* weapon = gun->GetComponent<game::RangedWeapon>();
    // Filled by hand: no holder is there to load it from a stock, and an empty pistol fires
    // nothing.
    weapon->weaponAmmo = weapon->maxWeaponAmmo;
    return weapon;
  }
};

TEST_F(Impact, RangedHitOnACrateShowsSparksAndPushesIt) {
  engine::Rigidbody* crate = MakeCrate("Crate", {0, 1, 5});
  game::RangedWeapon* pistol = MakePistol();
  Step();
  pistol->SingleAttack(1.0f);
  // Sparks, flash and log line are checked as soon as SingleAttack returns, with no frame between;
  // the crate's velocity is read one step later.
  EXPECT_EQ(CountNamed("Sparks"), 1);
  EXPECT_EQ(CountNamed("Blood"), 0);
  EXPECT_TRUE(pistol->fire->activeSelf());
  EXPECT_TRUE(log_.Contains("single attack Pistol"));
  Step();
  EXPECT_GT(crate->velocity().z, 1.0f);
  EXPECT_NEAR(crate->velocity().x, 0.0f, 0.01f);
  StepSeconds(0.4);
  EXPECT_EQ(CountNamed("Sparks"), 0);  // gone after 0.3 s
  EXPECT_FALSE(pistol->fire->activeSelf());
}

TEST_F(Impact, RangedHitOnACharacterBleedsAndHurtsWithoutStrength) {
  RecordingLife* target = MakeTarget("Victim", {0, 1, 5});
  game::RangedWeapon* pistol = MakePistol();
  Step();
  pistol->SingleAttack(3.0f);
  ASSERT_EQ(target->blows.size(), 1u);
  // The strength of 3 passed in leaves the blow at the pistol's own damage, unlike the knife,
  // which multiplies by it.
  EXPECT_FLOAT_EQ(target->blows[0].v, pistol->damage);
  EXPECT_FLOAT_EQ(target->blows[0].knockDownProbability, 0.2f);
  EXPECT_EQ(CountNamed("Blood"), 1);
  EXPECT_EQ(CountNamed("Sparks"), 0);
  EXPECT_EQ(pistol->weaponAmmo, pistol->maxWeaponAmmo - 1);
}

TEST_F(Impact, EmptyMagazineFiresNothing) {
  RecordingLife* target = MakeTarget("Victim", {0, 1, 5});
  game::RangedWeapon* pistol = MakePistol();
  pistol->weaponAmmo = 0;
  Step();
  pistol->SingleAttack(1.0f);
  EXPECT_TRUE(target->blows.empty());
  EXPECT_EQ(CountNamed("Sparks"), 0);
  EXPECT_FALSE(pistol->fire->activeSelf());
}

TEST_F(Impact, MeleeBlowCountsOnlyTheLimbsOwnLife) {
  // Hit body without a life of its own, its root has one: no harm, no push.
  engine::GameObject* root = engine::GameObject::Create("Root");
  auto* rootLife = root->AddComponent<RecordingLife>();
  engine::Rigidbody* limb = MakeCrate("Limb", {0, 1, 0.8f});
  // Keeps the limb's world position, 0.8 ahead of the knife and within its range of 1.5. The blow
  // does reach it, then, and the root's empty record shows that a hit is not passed up to the
  // parent.
  limb->transform().SetParent(&root->transform(), true);
  RecordingLife* other = MakeTarget("Other", {5, 1, 0.8f});
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform().SetPosition({0, 1, 0});
  auto* knife = engine::GameObject::Create("Knife", &holder->transform())->AddComponent<game::Knife>();
  knife->range = 1.5f;
  knife->damage = 10.0f;
  Step();
  knife->SingleAttack(2.0f);
  Step();
  EXPECT_TRUE(rootLife->blows.empty());
  EXPECT_LT(glm::length(limb->velocity()), 0.01f);
  EXPECT_TRUE(log_.Contains("single attack +Knife"));
  // The same blow on a body that has its own life: damage × strength, thrown.
  holder->transform().SetPosition({5, 1, 0});
  Step();
  knife->SingleAttack(2.0f);
  ASSERT_EQ(other->blows.size(), 1u);
  EXPECT_FLOAT_EQ(other->blows[0].v, 20.0f);
  Step();
  // Upward speed, which a body without gravity can only have got from the blow: the knife throws
  // its target up as well as away.
  EXPECT_GT(other->GetComponent<engine::Rigidbody>()->velocity().y, 0.5f);
}

TEST_F(Impact, ExplosionDamageFallsWithDistancePerCollider) {
  struct Case {
    const char* what;
    float distance;
    int colliders;
    float charBlow, carBlow;
  };
  const Case cases[] = {
      {"two metres", 2.0f, 1, 50.0f, 200.0f},
      {"two colliders", 2.0f, 2, 50.0f, 200.0f},
      {"at the centre", 0.0f, 1, 1000.0f, 4000.0f},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Cases stand 100 apart, far beyond the explosion range of 3, so no blast reaches the bodies
    // of another case.
    const float x = 100.0f * static_cast<float>(++n);
    auto make = [&](const std::string& name) {
      engine::GameObject* root = engine::GameObject::Create(name);
      root->transform().SetPosition({x, 5, c.distance});
      // All colliders sit on one object, so a blast that counts per collider strikes the same life
      // several times: two colliders take two full blows of 50, not one shared between them.
      for (int i = 0; i < c.colliders; ++i) root->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
      return root;
    };
    auto* life = make(std::string(c.what) + " man")->AddComponent<RecordingLife>();
    engine::GameObject* carRoot = make(std::string(c.what) + " car");
    // Moved to the opposite side of the blast, at the same distance as the man, so both blows
    // follow from the same division: 100 / 2 = 50 for him and four times that, 200, for the car.
    // At distance 0 the expected 1000 equals 100 / 0.1, a finite blow where plain division would
    // fail.
    carRoot->transform().SetPosition({x, 5, -c.distance});
    auto* car = carRoot->AddComponent<RecordingCar>();
    Step();
    engine::GameObject* blast = engine::GameObject::Create("Blast");
    blast->transform().SetPosition({x, 5, 0});
    auto* damage = blast->AddComponent<game::ExplosionDamage>();
    // Range and damage are set before the next step, because that step is when the blast deals its
    // blows.
    damage->explosionRange = 3.0f;
    damage->explosionDamage = 100.0f;
    Step();
    ASSERT_EQ(life->blows.size(), static_cast<std::size_t>(c.colliders)) << c.what;
    for (const auto& blow : life->blows) {
      EXPECT_FLOAT_EQ(blow.v, c.charBlow) << c.what;
      EXPECT_FLOAT_EQ(blow.knockDownProbability, 1.0f) << c.what;
    }
    ASSERT_EQ(car->blows.size(), static_cast<std::size_t>(c.colliders)) << c.what;
    for (float blow : car->blows) EXPECT_FLOAT_EQ(blow, c.carBlow) << c.what;
  }
}

}  // namespace
