/*
 * Checks the cycle through the weapons, both as a plain lookup on an Inventory and through a
 * character who holds them. The lookup walks the shared WeaponAsset template list from a given id,
 * and the counters in the player's CharParameters decide what counts as owned, so a test sets
 * those counters and then asks for the next weapon. The template list is global state that one
 * test replaces, which is why the fixture keeps a copy and puts it back.
 */
#include <utility>
#include <vector>

#include "game/combat/WeaponAsset.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

class NextWeapon : public CombatTest {
protected:
  NextWeapon() {
    params_ = MakePlayerParams();
    inventory_ = engine::GameObject::Create("Holder")->AddComponent<game::Inventory>();
  }
  // Later tests in the same process read the same singleton, so the list goes back even when a
  // test has failed.
  ~NextWeapon() override { game::WeaponAsset::Instance().weapons = saved_; }

  WeaponID Next(WeaponID from) const {
    const engine::GameObject* next = inventory_->NextWeapon(from);
    const game::Weapon* weapon = next != nullptr ? next->GetComponent<game::Weapon>() : nullptr;
    // A fatal assertion cannot stand in a function that returns a value, so a missing weapon is
    // recorded here and the -1 below lets the test run on without matching an expected id.
    EXPECT_NE(weapon, nullptr);
    return weapon != nullptr ? weapon->weaponID : static_cast<WeaponID>(-1);
  }

  game::CharParameters* params_ = nullptr;
  game::Inventory* inventory_ = nullptr;
  std::vector<engine::TemplateRef> saved_ = game::WeaponAsset::Instance().weapons;
};

TEST_F(NextWeapon, TemplatesStandInIdOrder) {
  const auto& asset = game::WeaponAsset::Instance();
  ASSERT_EQ(asset.weapons.size(), 7u);
  for (int id = 0; id < 7; ++id) {
    const game::Weapon* weapon = asset.WeaponAt(static_cast<std::size_t>(id));
    ASSERT_NE(weapon, nullptr) << id;
    EXPECT_EQ(static_cast<int>(weapon->weaponID), id);
    EXPECT_EQ(asset.GetWeapon(static_cast<WeaponID>(id)), &weapon->gameObject());
  }
  EXPECT_EQ(asset.GetWeapon(static_cast<WeaponID>(9)), nullptr);
}

TEST_F(NextWeapon, SkipsWeaponsThatAreNotOwned) {
  struct Case {
    const char* what;
    int knife, pistol, shotgun, molotov;
    std::vector<std::pair<WeaponID, WeaponID>> steps;  // from -> expected
  };
  // Stepping past the last owned weapon comes round to bare hands, so with nothing owned noWeapon
  // leads back to itself.
  const std::vector<Case> cases = {
      {"nothing owned", 0, 0, 0, 0, {{WeaponID::noWeapon, WeaponID::noWeapon}}},
      {"only the shotgun",
       0,
       0,
       1,
       0,
       {{WeaponID::noWeapon, WeaponID::shotgun}, {WeaponID::shotgun, WeaponID::noWeapon}}},
      {"a flag of 2 is not owned", 2, 0, 0, 0, {{WeaponID::noWeapon, WeaponID::noWeapon}}},
      {"molotov at 0 is skipped", 0, 1, 0, 0, {{WeaponID::pistol, WeaponID::noWeapon}}},
      {"molotov bottles own it",
       0,
       1,
       0,
       2,
       {{WeaponID::pistol, WeaponID::molotov}, {WeaponID::molotov, WeaponID::noWeapon}}},
      {"knife then pistol", 1, 1, 0, 0, {{WeaponID::noWeapon, WeaponID::knife}, {WeaponID::knife, WeaponID::pistol}}},
  };
  for (const Case& c : cases) {
    params_->inventarKnife = c.knife;
    params_->inventarDEgal = c.pistol;
    params_->inventarShotgun = c.shotgun;
    params_->inventarMolotov = c.molotov;
    for (const auto& [from, expected] : c.steps) EXPECT_EQ(Next(from), expected) << c.what;
  }
}

TEST_F(NextWeapon, ListWithoutBareHandsOrWithoutTemplatesGivesNone) {
  auto& asset = game::WeaponAsset::Instance();
  asset.weapons.clear();
  EXPECT_EQ(inventory_->NextWeapon(WeaponID::noWeapon), nullptr);
  // Only the pistol's template, and the pistol not owned: one lap, then none.
  asset.weapons = {saved_[2]};
  EXPECT_EQ(inventory_->NextWeapon(WeaponID::pistol), nullptr);
  // A missing template is passed over, never instanced.
  asset.weapons = {saved_[0], engine::TemplateRef{}, saved_[2]};
  // From bare hands at position 0 the search passes the empty entry at 1 and reaches the pistol at
  // 2.
  params_->inventarDEgal = 1;
  EXPECT_EQ(Next(WeaponID::noWeapon), WeaponID::pistol);
}

TEST_F(NextWeapon, BottlesInHandComeBackToTheStockOnSwitchingAway) {
  params_->inventarMolotov = 2;
  game::ThirdPersonCharacter* tpc = MakeHolder("Thrower", {3, 0, 0});
  Step();
  // The switch moves both bottles from stock to hand: the counter goes from 2 to 0 while the
  // weapon holds 2. Putting it away must return them, or they would be lost.
  tpc->NextWeapon();
  game::Weapon* held = tpc->currentWeapon.Get();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->weaponID, WeaponID::molotov);
  EXPECT_EQ(held->weaponAmmo, 2);
  EXPECT_EQ(params_->inventarMolotov, 0);
  tpc->NextWeapon();
  EXPECT_EQ(tpc->currentWeapon->weaponID, WeaponID::noWeapon);
  EXPECT_EQ(params_->inventarMolotov, 2);
}

}  // namespace
