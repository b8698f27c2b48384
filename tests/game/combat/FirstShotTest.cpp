#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

class FirstShot : public CombatTest {};

// A target at chest height a few metres ahead: every shot of a held burst
// hits it, the first of each press included, for each firearm and range.
TEST_F(FirstShot, EveryShotOfAPressHitsATargetAhead) {
  struct Case {
    WeaponID weapon;
    float distance;
  };
  const Case cases[] = {{WeaponID::pistol, 3.0f},
                        {WeaponID::pistol, 8.0f},
                        {WeaponID::automatic, 3.0f},
                        {WeaponID::automatic, 8.0f},
                        {WeaponID::shotgun, 5.0f}};
  game::CharParameters* params = MakePlayerParams();
  params->inventarDEgal = params->inventarAk47 = params->inventarShotgun = 1;
  params->inventarPatronsPistol = params->inventarPatronsVintovka = params->inventarPatronsShotgun = 100;
  float x = -100.0f;
  for (const Case& c : cases) {
    game::ThirdPersonCharacter* holder = MakeHolder("Gunner", {x, 0, 0});
    // Tall and thin: a shot into the ground in front of the holder misses it.
    combattest::RecordingLife* target = MakeTarget("Target", {x, 1.3f, c.distance});
    target->transform().SetLocalScale({1.0f, 0.8f, 0.3f});
    // Held in place: the shots would push it out of the line of fire.
    target->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    x += 40.0f;
    Step();
    while (holder->currentWeapon == nullptr || holder->currentWeapon->weaponID != c.weapon) holder->NextWeapon();
    StepSeconds(0.5);
    for (int press = 0; press < 3; ++press) {
      const std::size_t before = target->blows.size();
      holder->Attake();
      Step();
      EXPECT_GT(target->blows.size(), before)
          << "weapon " << static_cast<int>(c.weapon) << " at " << c.distance << " m, press " << press;
      StepSeconds(0.5);
      holder->StopAttake();
      StepSeconds(1.5);
    }
  }
}

}  // namespace
