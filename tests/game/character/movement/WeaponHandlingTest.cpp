/*
 * Puts a pistol into a character's hand, refills it and takes it away, following the rounds
 * between the magazine and the player's stock. The fixture builds a template pistol, an inventory
 * on the holder and a stock of 30 on a separate object. SetCurrentWeapon hangs a copy of the
 * template on the hand, so the tests change that copy and leave the template alone.
 */
#include "game/combat/Inventory.h"
#include "game/character/Weapon.h"
#include "game/progress/CharParameters.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using game::WeaponID;
using movetest::MovementTest;

class WeaponHandling : public MovementTest {
protected:
  WeaponHandling() {
    tpc_ = MakeCharacter("Gunner", {0, 0, 0});
    inventory_ = tpc_->gameObject().AddComponent<game::Inventory>();
    // The stock is the player's, wherever the player is.
    params_ = engine::GameObject::Create("Player")->AddComponent<game::CharParameters>();
    params_->inventarPatronsPistol = 30;
    // The template the copy in the hand is made from.
    pistol_ = engine::GameObject::Create("Pistol");
    auto* weapon = pistol_->AddComponent<game::Weapon>();
    weapon->weaponID = WeaponID::pistol;
    weapon->maxWeaponAmmo = 12;
    weapon->reloadingTime = 1.0f;
  }
  game::ThirdPersonCharacter* tpc_ = nullptr;
  game::Inventory* inventory_ = nullptr;
  game::CharParameters* params_ = nullptr;
  engine::GameObject* pistol_ = nullptr;
};

TEST_F(WeaponHandling, WeaponInHandIsALoadedCopyOnTheRightHand) {
  // Linked before the weapon is given, because the magazine and the stock are checked right after
  // SetCurrentWeapon, with no frame in between.
  tpc_->m_Inventory = inventory_;
  tpc_->SetCurrentWeapon(*pistol_);
  game::Weapon* held = tpc_->currentWeapon.Get();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(&held->gameObject(), pistol_);
  // On the grip below the hand, which turns the barrel along the fingers.
  EXPECT_EQ(held->transform().parent()->gameObject().name(), "WeaponGrip");
  EXPECT_EQ(held->transform().parent()->parent()->gameObject().name(), "RightHand");
  EXPECT_EQ(held->weaponAmmo, 12);
  EXPECT_EQ(params_->inventarPatronsPistol, 18);
  EXPECT_FLOAT_EQ(tpc_->GetComponent<engine::Animator>()->GetFloat("WeaponID"), 2.0f);
}

TEST_F(WeaponHandling, PuttingTheWeaponAwayReturnsItsRounds) {
  tpc_->m_Inventory = inventory_;
  tpc_->SetCurrentWeapon(*pistol_);
  tpc_->currentWeapon->weaponAmmo = 5;  // seven fired
  tpc_->DestroyCurrentWeapon();
  // Loading took 12 of the 30 and left 18; the 5 unfired rounds come back and make 23. The seven
  // fired are not returned.
  EXPECT_EQ(params_->inventarPatronsPistol, 23);
  EXPECT_FALSE(tpc_->currentWeapon);
  EXPECT_EQ(tpc_->transform().Find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/WeaponGrip")->childCount(),
            0);
}

TEST_F(WeaponHandling, ReloadRefillsFromTheInventoryAfterTheReloadTime) {
  tpc_->m_Inventory = inventory_;
  tpc_->SetCurrentWeapon(*pistol_);
  game::Weapon* held = tpc_->currentWeapon.Get();
  held->weaponAmmo = 0;
  // The signal only starts the refill: weapon and holder are both marked at once, but the rounds
  // arrive after reloadingTime, 1 s here. At 0.9 s the magazine is still empty; at 1.1 s it holds
  // 12 and the stock has gone from 18 to 6.
  held->OnReloading.Raise();
  EXPECT_TRUE(held->reloading);
  EXPECT_TRUE(tpc_->reloading);
  StepSeconds(0.9);
  EXPECT_EQ(held->weaponAmmo, 0);
  StepSeconds(0.2);
  EXPECT_EQ(held->weaponAmmo, 12);
  EXPECT_EQ(params_->inventarPatronsPistol, 6);
  EXPECT_FALSE(held->reloading);
  EXPECT_FALSE(tpc_->reloading);
}

TEST_F(WeaponHandling, WeaponsOwnStaminaCostIsSpentOnItsSignal) {
  tpc_->SetCurrentWeapon(*pistol_);
  tpc_->currentWeapon->staminaConsuming = 0.2f;
  tpc_->staminaParam = 0.5f;
  tpc_->currentWeapon->OnStaminaConsuming.Raise();
  EXPECT_NEAR(tpc_->staminaParam, 0.3f, 1e-6f);
}

}  // namespace
