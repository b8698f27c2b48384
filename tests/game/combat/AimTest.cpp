#include <glm/geometric.hpp>

#include "game/combat/RangedWeapon.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

class Aim : public CombatTest {
protected:
  // How far the muzzle of the held gun points from the holder's facing.
  static float Deviation(const game::ThirdPersonCharacter& holder) {
    const auto* gun = dynamic_cast<const game::RangedWeapon*>(holder.currentWeapon.Get());
    if (gun == nullptr || !gun->fireSpot) return 2.0f;
    return 1.0f - glm::dot(-gun->fireSpot->transform().right(), holder.transform().forward());
  }
};

// The hold poses, the grip on the hand and the posture's spine turn
// together point every barrel where the character faces, at rest and while
// the button is held.
TEST_F(Aim, EveryHeldFirearmPointsWhereItsHolderFaces) {
  game::CharParameters* params = MakePlayerParams();
  params->inventarDEgal = params->inventarAk47 = params->inventarShotgun = params->inventarRPG = 1;
  game::ThirdPersonCharacter* holder = MakeHolder("Gunner", {0, 0, 0});
  holder->transform().SetEulerAngles({0, 40, 0});
  Step();
  for (const WeaponID id : {WeaponID::pistol, WeaponID::automatic, WeaponID::shotgun, WeaponID::rocketgun}) {
    holder->NextWeapon();
    ASSERT_EQ(holder->currentWeapon->weaponID, id);
    StepSeconds(0.5);
    EXPECT_LT(Deviation(*holder), 0.02f) << static_cast<int>(id) << " at rest";
    holder->Attake();
    StepSeconds(0.5);
    EXPECT_LT(Deviation(*holder), 0.02f) << static_cast<int>(id) << " firing";
    holder->StopAttake();
  }
}

}  // namespace
