/*
 * Runs the attack cycle of a held weapon as a coroutine and reports to its holder through two
 * events. StartAttack launches Shooting, which attacks or asks for a reload until StopAttack ends
 * it; the magazine itself is refilled elsewhere.
 */
#include "game/character/Weapon.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace game {

void Weapon::Fields(engine::FieldVisitor& v) {
  v("rotateSpine", rotateSpine);
  v("weaponID", weaponID);
  v("shootingFrequency", shootingFrequency);
  v("weaponAmmo", weaponAmmo);
  v("maxWeaponAmmo", maxWeaponAmmo);
  v("bulletsConsumedPerShot", bulletsConsumedPerShot);
  v("bulletsFiredPerShot", bulletsFiredPerShot);
  v("reloadingTime", reloadingTime);
  v("range", range);
  v("damage", damage);
  v("staminaConsuming", staminaConsuming);
}

void Weapon::StartAttack(float strength) {
  shooting = true;
  shootingSequence_ = StartCoroutine(Shooting(strength));
}

void Weapon::StopAttack() {
  shooting = false;
  // Clearing the flag alone would leave the coroutine waiting out its pause, and a new press could
  // set the flag again and revive it.
  if (shootingSequence_) StopCoroutine(shootingSequence_);
  shootingSequence_ = {};
}

void Weapon::SingleAttack(float /*strength*/) { OnStaminaConsumingMethod(); }

engine::Coroutine Weapon::Shooting(float strength) {
  while (shooting) {
    if (HasShotReady()) {
      SingleAttack(strength);
      co_await engine::WaitForSeconds(shootingFrequency);
      continue;
    }
    // The holder is already refilling: the player presses again afterwards.
    if (reloading) co_return;
    OnReloadMethod();
    co_await engine::WaitForSeconds(reloadingTime);
    // With a reload of 1.5 and a frequency of 2, the magazine is checked again after 3.5 seconds.
    co_await engine::WaitForSeconds(shootingFrequency);
  }
}

void Weapon::OnReloadMethod() { OnReloading.Raise(); }

void Weapon::OnStaminaConsumingMethod() { OnStaminaConsuming.Raise(); }

bool Weapon::ConsumeShot() {
  if (weaponAmmo <= 0) return false;
  // With 2 left and 3 used per shot, the shot still counts and leaves 0.
  weaponAmmo = std::max(0, weaponAmmo - std::max(0, bulletsConsumedPerShot));
  return true;
}

engine::GameObject& Weapon::Holder() const { return transform().root().gameObject(); }

}  // namespace game
