#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/character/WeaponID.h"

namespace game {

// A weapon in a character's hand. The holder presses and releases the attack
// (`StartAttack`, `StopAttack`) and listens for the two signals: one attack
// was made (it pays stamina) and the magazine ran empty (it refills it).
class Weapon : public engine::Component {
public:
  bool shooting = false;
  bool reloading = false;
  bool rotateSpine = false;
  WeaponID weaponID = WeaponID::noWeapon;
  float shootingFrequency = 2.0f;
  int weaponAmmo = 0;
  int maxWeaponAmmo = 0;
  int bulletsConsumedPerShot = 1;
  int bulletsFiredPerShot = 1;
  float reloadingTime = 0.0f;
  float range = 0.0f;
  float damage = 0.0f;
  float staminaConsuming = 0.0f;
  engine::Event<> OnReloading;
  engine::Event<> OnStaminaConsuming;

  void Fields(engine::FieldVisitor& v) override;

  int WeaponAmmo() const { return weaponAmmo; }
  void SetWeaponAmmo(int value) { weaponAmmo = value; }

  virtual void StartAttack(float strength);
  virtual void StopAttack();
  virtual void SingleAttack(float strength);
  // The sequence a held button runs: attack, pause, attack ... and a
  // reload request when the magazine is empty.
  virtual engine::Coroutine Shooting(float strength);
  void OnReloadMethod();
  void OnStaminaConsumingMethod();

protected:
  // A shot needs a cartridge, unless the weapon never runs empty (a
  // negative use counts as none: a shot never puts cartridges back).
  bool HasShotReady() const { return weaponAmmo > 0 || bulletsConsumedPerShot <= 0; }
  // Takes one shot's cartridges; a magazine never goes below empty, so a
  // weapon that uses several per shot cannot fire on a negative count.
  bool ConsumeShot();
  // The object of the character holding this weapon.
  engine::GameObject& Holder() const;

private:
  engine::CoroutineHandle shootingSequence_;
};

}  // namespace game
