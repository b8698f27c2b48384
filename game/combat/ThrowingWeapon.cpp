/*
 * Throws missiles from a coroutine that loops while `shooting` holds: wait out the wind-up,
 * release a copy, hide the mesh in the hand, wait for the attack interval and show the mesh again.
 * With no shot ready, a reload takes the place of the throw.
 */
#include "game/combat/ThrowingWeapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kReleaseAhead = 0.3f;  // metres before the hand, clear of the body
}

void ThrowingWeapon::Fields(engine::FieldVisitor& v) {
  Weapon::Fields(v);
  v("itemTemplate", itemTemplate);
  v("itemMesh", itemMesh);
  v("throwingTimeOffset", throwingTimeOffset);
  v("missileDirection", missileDirection);
  v("missileVelocityMagnitude", missileVelocityMagnitude);
}

void ThrowingWeapon::Start() { audio_ = GetComponent<engine::AudioSource>(); }

// An attack can end while the mesh is hidden between two throws, so it is brought back here as
// well.
void ThrowingWeapon::StopAttack() {
  Weapon::StopAttack();
  ShowWeapon();
}

void ThrowingWeapon::ShowWeapon() {
  if (engine::GameObject* mesh = itemMesh.Get()) mesh->SetActive(true);
}

void ThrowingWeapon::HideWeapon() {
  if (engine::GameObject* mesh = itemMesh.Get()) mesh->SetActive(false);
}

engine::Coroutine ThrowingWeapon::Shooting(float strength) {
  while (shooting) {
    if (HasShotReady()) {
      co_await engine::WaitForSeconds(throwingTimeOffset);
      SingleAttack(strength);
    } else {
      OnReloadMethod();
    }
    HideWeapon();
    co_await engine::WaitForSeconds(shootingFrequency);
    ShowWeapon();
  }
}

void ThrowingWeapon::SingleAttack(float /*strength*/) {
  OnStaminaConsumingMethod();
  // Asked here although Shooting has already checked: the wind-up lies between the two, and a
  // direct call skips that first check.
  if (!ConsumeShot()) return;
  if (engine::AudioSource* audio = audio_.Get()) {
    audio->Stop();
    audio->Play();
  }
  const engine::Transform& holder = Holder().transform();
  const engine::Vector3 at = transform().position() + holder.forward() * kReleaseAhead;
  engine::GameObject* missile = itemTemplate.Instantiate(at, engine::kIdentityRotation);
  if (missile == nullptr) return;
  // The vector is not normalized, so its length scales the speed. With (1, 0.5, 0) and a magnitude
  // of 10 the missile gets 10 forward and 5 up, about 11.2 in all.
  const engine::Vector3 direction =
      missileDirection.x * holder.forward() + missileDirection.y * holder.up() + missileDirection.z * holder.right();
  if (auto* body = missile->GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * missileVelocityMagnitude);
}

}  // namespace game
