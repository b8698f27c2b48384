/*
 * Fires a held weapon by ray: FireShot spends stamina and ammunition, shows the shot and finds the
 * first hit, and SingleAttack turns that hit into damage and a push. The automatic weapon also
 * keeps its holder's animator in machine-gun mode for as long as it exists.
 */
#include "game/combat/RangedWeapon.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/combat/ShotImpact.h"

namespace game {

void RangedWeapon::Fields(engine::FieldVisitor& v) {
  Weapon::Fields(v);
  v("fire", fire);
  v("sparks", sparks);
  v("blood", blood);
  v("fireSpot", fireSpot);
}

void RangedWeapon::Start() { audio_ = GetComponent<engine::AudioSource>(); }

void RangedWeapon::FireOff() {
  if (engine::GameObject* flash = fire.Get()) flash->SetActive(false);
}

const engine::RaycastHit* RangedWeapon::FireShot() {
  OnStaminaConsumingMethod();
  // Stamina is already spent here; a refused shot shows no effect and casts no ray.
  if (!ConsumeShot()) return nullptr;
  shot::ShowShot(*this, audio_.Get(), fire.Get(), [this] { FireOff(); });
  // Without a fireSpot the weapon's own transform serves as the muzzle.
  const engine::Transform& muzzle = fireSpot ? fireSpot->transform() : transform();
  return shot::FirstHit(muzzle.position(), -muzzle.right(), range, Holder().transform(), hits_);
}

void RangedWeapon::SingleAttack(float /*strength*/) {
  const engine::RaycastHit* hit = FireShot();
  if (hit == nullptr) return;
  const engine::Vector3 push = glm::normalize(-transform().right()) * shot::kBulletForce;
  if (shot::Impact(*hit, damage, 0.2f, push, blood, sparks)) engine::Log::Info("single attack " + gameObject().name());
}

void Automatic::Start() {
  RangedWeapon::Start();
  // Kept from Start so that OnDestroy can clear the mode without asking for the holder again.
  holderAnimator_ = Holder().GetComponent<engine::Animator>();
  if (engine::Animator* animator = holderAnimator_.Get()) animator->SetBool("MachineGunMode", true);
}

void Automatic::OnDestroy() {
  if (engine::Animator* animator = holderAnimator_.Get()) animator->SetBool("MachineGunMode", false);
}

}  // namespace game
