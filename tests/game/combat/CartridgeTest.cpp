/*
 * Checks that cartridges are neither lost nor created as they move between the player's stock and
 * the magazine in hand. Each test sets the stock, switches weapons with NextWeapon, fires or
 * raises the reload signal, and then compares both counts. The player owns just the pistol, so
 * NextWeapon alternates between it and bare hands. Interrupted and repeated refills are covered
 * too, as is a fighter that does not draw on the stock.
 */
#include "game/ai/AIChar.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

// The player's pistol and its stock, moved by the real holder.
class Cartridges : public CombatTest {
protected:
  Cartridges() {
    params_ = MakePlayerParams();
    params_->inventarDEgal = 1;
    tpc_ = MakeHolder("Gunner", {0, 0, 0});
    Step();  // first frame: bare hands in hand
  }
  // Read afresh on each call, because switching replaces the weapon in hand; a pointer kept across
  // NextWeapon would still mean the former one.
  game::Weapon* Held() const { return tpc_->currentWeapon.Get(); }
  int& Stock() { return params_->inventarPatronsPistol; }
  game::CharParameters* params_ = nullptr;
  game::ThirdPersonCharacter* tpc_ = nullptr;
};

TEST_F(Cartridges, MagazineGoesBackToTheStockOnSwitchingAndComesOutAgain) {
  Stock() = 20;
  ASSERT_NE(Held(), nullptr);
  EXPECT_EQ(Held()->weaponID, WeaponID::noWeapon);
  tpc_->NextWeapon();
  ASSERT_EQ(Held()->weaponID, WeaponID::pistol);
  EXPECT_EQ(Held()->weaponAmmo, 12);
  EXPECT_EQ(Stock(), 8);
  for (int i = 0; i < 5; ++i) Press(tpc_);
  EXPECT_EQ(Held()->weaponAmmo, 7);
  tpc_->NextWeapon();
  EXPECT_EQ(Held()->weaponID, WeaponID::noWeapon);
  // The 7 unfired rounds join the 8 in stock and make 15. Drawing the pistol again takes 12 of
  // them and leaves 3.
  EXPECT_EQ(Stock(), 15);
  tpc_->NextWeapon();
  EXPECT_EQ(Held()->weaponAmmo, 12);
  EXPECT_EQ(Stock(), 3);
}

TEST_F(Cartridges, ShortStockFillsPartlyAndAnEmptyStockRefillsNothing) {
  Stock() = 3;
  tpc_->NextWeapon();
  EXPECT_EQ(Held()->weaponAmmo, 3);
  EXPECT_EQ(Stock(), 0);
  for (int i = 0; i < 3; ++i) Press(tpc_);
  Press(tpc_);  // empty: asks for a refill
  EXPECT_TRUE(Held()->reloading);
  StepSeconds(Held()->reloadingTime + 0.1);
  EXPECT_FALSE(Held()->reloading);
  EXPECT_EQ(Held()->weaponAmmo, 0);
  EXPECT_EQ(Stock(), 0);
}

TEST_F(Cartridges, NegativeStockGrantsNothing) {
  Stock() = -4;
  tpc_->NextWeapon();
  EXPECT_EQ(Held()->weaponAmmo, 0);
  EXPECT_EQ(Stock(), -4);
}

TEST_F(Cartridges, SecondReloadRequestDuringARefillTakesNoMoreCartridges) {
  Stock() = 30;
  tpc_->NextWeapon();
  Held()->weaponAmmo = 0;  // twelve fired
  Held()->OnReloading.Raise();
  Held()->OnReloading.Raise();
  // Long enough for a second refill to finish as well, had the second signal started one. One
  // refill alone gives 30 - 12 - 12 = 6.
  StepSeconds(Held()->reloadingTime * 3);
  EXPECT_EQ(Held()->weaponAmmo, 12);
  EXPECT_EQ(Stock(), 6);
}

TEST_F(Cartridges, SwitchingAwayMidRefillLosesAndCreatesNothing) {
  Stock() = 30;
  tpc_->NextWeapon();  // 12 in hand, 18 left
  Held()->weaponAmmo = 2;
  Held()->OnReloading.Raise();
  tpc_->NextWeapon();  // back to bare hands: the 2 go home
  // 18 in stock plus the 2 from the hand. The 3 s that follow outlast the refill, so one that
  // survived the switch would show up as a changed stock.
  EXPECT_EQ(Stock(), 20);
  EXPECT_FALSE(tpc_->reloading);
  StepSeconds(3.0);
  EXPECT_EQ(Stock(), 20);
  tpc_->NextWeapon();
  EXPECT_EQ(Held()->weaponAmmo, 12);
  EXPECT_FALSE(Held()->reloading);
  EXPECT_EQ(Stock(), 8);
}

TEST_F(Cartridges, DisabledHolderEndsItsRefillAndShootsAgainAfterwards) {
  Stock() = 30;
  tpc_->NextWeapon();
  Held()->weaponAmmo = 0;
  Held()->OnReloading.Raise();
  tpc_->SetEnabled(false);  // into a car
  // Disabling clears both marks at once, without a frame. The pistol stays in hand, still empty,
  // and the stock stays at 18 until the new refill takes 12.
  EXPECT_FALSE(tpc_->reloading);
  EXPECT_FALSE(Held()->reloading);
  StepSeconds(3.0);
  EXPECT_EQ(Stock(), 18);
  tpc_->SetEnabled(true);
  Press(tpc_);  // empty: a fresh refill starts instead of being refused
  EXPECT_TRUE(Held()->reloading);
  StepSeconds(Held()->reloadingTime + 0.1);
  EXPECT_EQ(Held()->weaponAmmo, 12);
  EXPECT_EQ(Stock(), 6);
}

TEST_F(Cartridges, HostileFighterAlwaysGetsAFullMagazineFromNobodysStock) {
  // Fewer than a magazine holds, so a fighter loading from this stock could not reach 12, and
  // rounds handed back at the end would raise it above 5.
  Stock() = 5;
  game::ThirdPersonCharacter* fighter = MakeHolder("Fighter", {5, 0, 0});
  fighter->gameObject().AddComponent<game::AIChar>();
  fighter->startingWeapon = WeaponID::pistol;
  Step();
  ASSERT_NE(fighter->currentWeapon.Get(), nullptr);
  EXPECT_EQ(fighter->currentWeapon->weaponAmmo, 12);
  fighter->DestroyCurrentWeapon();
  EXPECT_EQ(Stock(), 5);
}

}  // namespace
