/*
 * Checks the timed attack sequence of a weapon by itself: shots at a fixed pause, a reload request
 * when the magazine is empty, and the ways the sequence ends. MakeWeapon listens to two of the
 * weapon's events and logs the engine time of each; StartAttack begins the sequence and
 * StepSeconds runs it. The expected counts follow from a 0.5 s pause and a 1 s reload.
 */
#include <vector>

#include "game/combat/MeeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;

// A weapon alone, with the holder's part played by the test: every attack
// and every reload request is written down with its time.
class WeaponSequence : public CombatTest {
protected:
  template <class W>
  W* MakeWeapon() {
    W* weapon = engine::GameObject::Create("Gun")->AddComponent<W>();
    weapon->shootingFrequency = 0.5f;
    weapon->reloadingTime = 1.0f;
    attacks_ = weapon->OnStaminaConsuming.Subscribe([this] { attackTimes.push_back(engine::Time::time()); });
    // The weapon asks for a reload and its magazine is filled here, at once. With refill off the
    // request is logged but goes unanswered.
    reloads_ = weapon->OnReloading.Subscribe([this, weapon] {
      reloadTimes.push_back(engine::Time::time());
      if (refill) weapon->weaponAmmo = weapon->maxWeaponAmmo;
    });
    return weapon;
  }
  std::vector<double> attackTimes;
  std::vector<double> reloadTimes;
  bool refill = true;

private:
  engine::Subscription attacks_;
  engine::Subscription reloads_;
};

TEST_F(WeaponSequence, HeldButtonFiresTheMagazineThenReloadsAndResumes) {
  auto* gun = MakeWeapon<game::Pistol>();
  gun->maxWeaponAmmo = gun->weaponAmmo = 3;
  const double start = engine::Time::time();
  gun->StartAttack(1.0f);
  StepSeconds(3.1);
  ASSERT_EQ(reloadTimes.size(), 1u);
  // The third shot falls at 1.0 s and the empty magazine is noticed one pause later, at 1.5 s.
  EXPECT_NEAR(reloadTimes[0] - start, 1.5, 0.03);
  // Three shots at once and then every 0.5 s; after the reload request the
  // reloading time and one more pause pass before the next shot.
  const std::vector<double> expected = {0.0, 0.5, 1.0, 3.0};
  ASSERT_EQ(attackTimes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(attackTimes[i] - start, expected[i], 0.03) << i;
  // 3 after the refill, minus the shot at 3.0 s.
  EXPECT_EQ(gun->weaponAmmo, 2);
}

TEST_F(WeaponSequence, EmptyMagazineWhileTheHolderReloadsEndsTheSequence) {
  auto* gun = MakeWeapon<game::Pistol>();
  gun->maxWeaponAmmo = 3;
  gun->weaponAmmo = 0;
  // With a reload already under way, an attack on an empty magazine neither fires nor asks again.
  gun->reloading = true;
  gun->StartAttack(1.0f);
  EXPECT_TRUE(attackTimes.empty());
  EXPECT_TRUE(reloadTimes.empty());
  // Refilled meanwhile: the ended sequence does not come back by itself.
  gun->weaponAmmo = 3;
  gun->reloading = false;
  StepSeconds(2.0);
  EXPECT_TRUE(attackTimes.empty());
  EXPECT_EQ(gun->weaponAmmo, 3);
}

TEST_F(WeaponSequence, WeaponThatUsesNoCartridgesNeverAsksForAReload) {
  auto* knife = MakeWeapon<game::Knife>();
  knife->bulletsConsumedPerShot = 0;
  knife->StartAttack(1.0f);
  StepSeconds(2.1);
  // Shots at 0, 0.5, 1.0, 1.5 and 2.0 s.
  EXPECT_EQ(attackTimes.size(), 5u);
  EXPECT_TRUE(reloadTimes.empty());
  knife->StopAttack();
  StepSeconds(1.0);
  EXPECT_EQ(attackTimes.size(), 5u);
  EXPECT_FALSE(knife->shooting);
}

TEST_F(WeaponSequence, MagazineNeverGoesBelowEmptyWithSeveralCartridgesPerShot) {
  auto* gun = MakeWeapon<game::ShotGun>();
  refill = false;
  gun->bulletsConsumedPerShot = 3;
  gun->maxWeaponAmmo = 4;
  gun->weaponAmmo = 4;
  gun->StartAttack(1.0f);
  StepSeconds(0.6);
  EXPECT_EQ(attackTimes.size(), 2u);  // 4 -> 1 -> 0: the last cartridge still fires
  EXPECT_EQ(gun->weaponAmmo, 0);
  StepSeconds(5.0);
  EXPECT_EQ(gun->weaponAmmo, 0);
  EXPECT_EQ(attackTimes.size(), 2u);
  // Nobody answers the requests here, so their number is left open.
  EXPECT_GE(reloadTimes.size(), 1u);
}

TEST_F(WeaponSequence, NegativeCartridgeUseNeverFillsTheMagazine) {
  auto* gun = MakeWeapon<game::Pistol>();
  refill = false;
  gun->bulletsConsumedPerShot = -2;
  gun->maxWeaponAmmo = 12;
  gun->weaponAmmo = 5;
  gun->StartAttack(1.0f);
  StepSeconds(1.1);
  // Shots at 0, 0.5 and 1.0 s. Subtracting -2 each time would have raised the magazine from 5 to
  // 11.
  EXPECT_EQ(attackTimes.size(), 3u);
  EXPECT_EQ(gun->weaponAmmo, 5);
  EXPECT_TRUE(reloadTimes.empty());
}

TEST_F(WeaponSequence, BareHandsNeverAttack) {
  auto* fist = MakeWeapon<game::Fist>();
  // Using no cartridges rules out an empty magazine as the reason nothing is fired.
  fist->bulletsConsumedPerShot = 0;
  fist->StartAttack(1.0f);
  StepSeconds(1.0);
  EXPECT_TRUE(attackTimes.empty());
  EXPECT_FALSE(fist->shooting);
}

}  // namespace
