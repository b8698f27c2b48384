/*
 * Holds what sets the gun kinds apart from the common firing loop: the machine gun switches the
 * holder's spine turning with its on state, the shotgun casts several rays for one cartridge, and
 * the rocket gun places an explosion instead of a bullet hit.
 */
#include "game/combat/GunControllers.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/ShotImpact.h"
#include "game/character/SpineRotate.h"

namespace game {

namespace {
constexpr float kPelletDamage = 30.0f;
constexpr float kPelletFan[] = {0.0f, 0.05f, 0.1f, -0.05f, -0.1f};
constexpr float kRocketRange = 100.0f;
}  // namespace

void MachineGunController::On() {
  GunController::On();
  TurnSpine(true);
}

void MachineGunController::Off() {
  GunController::Off();
  TurnSpine(false);
}

void MachineGunController::TurnSpine(bool on) {
  // The search includes inactive objects.
  if (auto* spine = transform().root().gameObject().GetComponentInChildren<SpineRotate>(true)) spine->SetEnabled(on);
}

// Each pellet that meets a character deals its own 30, so a full hit adds up to 150.
void ShotGunController::Shoot(const engine::Vector3& origin, const engine::Vector3& direction) {
  // Pellet directions are left unnormalised: the fan is as wide as it is.
  for (const float k : kPelletFan) Bullet(origin, direction + k * transform().forward(), kPelletDamage, false);
}

void RocketGunController::Fields(engine::FieldVisitor& v) {
  GunController::Fields(v);
  v("vzriv", vzriv);
}

void RocketGunController::Shoot(const engine::Vector3& origin, const engine::Vector3& direction) {
  // A rocket that meets nothing within range leaves no explosion, though its cartridge is spent.
  if (const engine::RaycastHit* hit = shot::FirstHit(origin, direction, kRocketRange, transform().root(), hits_)) {
    vzriv.Instantiate(hit->point, engine::kIdentityRotation);
  }
}

}  // namespace game
