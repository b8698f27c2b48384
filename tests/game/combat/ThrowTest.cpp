/*
 * Checks throwing a bottle from start to finish: the wind-up, the flight, the fire where it
 * breaks, and what an empty hand does. The fixture gives a character bottles through the player's
 * stock and the normal weapon switch, then a test drives either the character or the weapon
 * itself. Bottles and fires appear as separate scene objects, so the tests look them up by name.
 */
#include "game/combat/Fire.h"
#include "game/combat/ThrowingWeapon.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

class Throw : public CombatTest {
protected:
  Throw() {
    params_ = MakePlayerParams();
    thrower_ = MakeHolder("Thrower", {0, 0, 0});
    Step();
  }
  game::ThrowingWeapon* TakeBottles(int bottles) {
    params_->inventarMolotov = bottles;
    // With no other weapon owned, the switch from bare hands lands on the molotov and takes the
    // bottles out of stock.
    thrower_->NextWeapon();
    auto* weapon = dynamic_cast<game::ThrowingWeapon*>(thrower_->currentWeapon.Get());
    EXPECT_NE(weapon, nullptr);
    return weapon;
  }
  engine::GameObject* Find(const char* name) const {
    engine::GameObject* found = nullptr;
    engine::ForEachSceneObject([&](engine::GameObject& go) {
      // An object already marked as destroyed does not count as found; of several with the name,
      // the last one visited is returned.
      if (go.name() == name && !go.IsDestroyed()) found = &go;
    });
    return found;
  }

  game::CharParameters* params_ = nullptr;
  game::ThirdPersonCharacter* thrower_ = nullptr;
};

TEST_F(Throw, BottleLeavesAfterTheWindUpAndBurstsIntoFireAhead) {
  game::ThrowingWeapon* molotov = TakeBottles(2);
  ASSERT_NE(molotov, nullptr);
  ASSERT_EQ(molotov->weaponAmmo, 2);
  thrower_->Attake();
  StepSeconds(molotov->throwingTimeOffset - 0.1);
  EXPECT_EQ(Find("MolotovBottle"), nullptr);  // still winding up
  EXPECT_TRUE(molotov->itemMesh->activeSelf());
  // 0.1 s short of the offset plus 0.12 s puts this 0.02 s past the release.
  StepSeconds(0.12);
  engine::GameObject* bottle = Find("MolotovBottle");
  ASSERT_NE(bottle, nullptr);
  EXPECT_FALSE(molotov->itemMesh->activeSelf());  // hidden until the next throw ...
  thrower_->StopAttake();
  EXPECT_EQ(molotov->weaponAmmo, 1);
  // Forward and up in the thrower's frame, at the template's speed.
  const engine::Vector3 v = bottle->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(v.z, 5.0f);
  EXPECT_GT(v.y, 2.0f);
  EXPECT_NEAR(v.x, 0.0f, 0.5f);
  StepSeconds(3.0);
  EXPECT_EQ(Find("MolotovBottle"), nullptr);
  engine::GameObject* fire = Find("Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_NE(fire->GetComponent<game::Fire>(), nullptr);
  EXPECT_GT(fire->transform().position().z, 3.0f);  // it broke on the ground ahead, not on the thrower
  EXPECT_TRUE(molotov->itemMesh->activeSelf());     // ... or until the button is let go
}

TEST_F(Throw, EmptyHandAsksForBottlesEvenWhileRefilling) {
  game::ThrowingWeapon* molotov = TakeBottles(1);
  ASSERT_NE(molotov, nullptr);
  // The single bottle went from stock to hand, so zeroing the hand leaves none anywhere.
  molotov->weaponAmmo = 0;
  int reloads = 0;
  const engine::Subscription counting = molotov->OnReloading.Subscribe([&] { ++reloads; });
  molotov->reloading = true;
  molotov->StartAttack(1.0f);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(molotov->itemMesh->activeSelf());
  // An attack still held asks again after one pause, although reloading was set: 1 request becomes
  // 2.
  StepSeconds(molotov->shootingFrequency + 0.05);
  EXPECT_EQ(reloads, 2);
  molotov->StopAttack();
  EXPECT_EQ(Find("MolotovBottle"), nullptr);
  EXPECT_EQ(params_->inventarMolotov, 0);
}

}  // namespace
