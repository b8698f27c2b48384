#pragma once

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/character/Weapon.h"

namespace game {

// A close-range blow along the holder's facing: it hurts and throws the
// character whose limb it meets, scaled by the holder's strength.
class MeeleeWeapon : public Weapon {
public:
  void SingleAttack(float strength) override;

private:
  std::vector<engine::RaycastHit> hits_;
};

class Knife : public MeeleeWeapon {};

// Bare hands: the holder's own punches and kicks do the fighting, so the
// weapon itself never attacks.
class Fist : public MeeleeWeapon {
public:
  void StartAttack(float /*strength*/) override {}
  void StopAttack() override {}
  void SingleAttack(float /*strength*/) override {}
  engine::Coroutine Shooting(float strength) override;
};

}  // namespace game
