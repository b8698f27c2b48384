// The fighting half of the controller: bare-handed blows, knock-downs and
// the weapon in hand.

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharLife.h"
#include "game/character/ICarDamage.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/Weapon.h"
#include "game/character/WeaponStock.h"

namespace game {
namespace {

using engine::Vector3;

// Stamina for one plain blow; a super blow costs three times this, 0.075. Attake and SuperAttake
// only test for it, and MakeUdar takes it.
constexpr float kBlowCost = 0.025f;

// A weapon object with the noWeapon ID counts as bare hands, just like a null pointer, so both
// lead to the blow overload of Attake.
bool HasWeaponInHand(const Weapon* weapon) { return weapon != nullptr && weapon->weaponID != WeaponID::noWeapon; }

}  // namespace

void ThirdPersonCharacter::Attake() {
  Weapon* weapon = currentWeapon.Get();
  if (!HasWeaponInHand(weapon)) return Attake(1);
  weapon->StartAttack(strangthParam);
  if (engine::Animator* animator = animator_.Get()) animator->SetBool("Attack", true);
}

void ThirdPersonCharacter::StopAttake() {
  Weapon* weapon = currentWeapon.Get();
  if (!HasWeaponInHand(weapon)) return Attake(0);
  weapon->StopAttack();
  if (engine::Animator* animator = animator_.Get()) animator->SetBool("Attack", false);
}

// Type 1 asks for a blow, 0 ends it and other values do nothing. This only sets off the animation:
// damage and stamina cost wait for the clip's MakeUdar event.
void ThirdPersonCharacter::Attake(int type) {
  engine::Animator* animator = animator_.Get();
  if (animator == nullptr) return;
  if (type == 0) {
    animator->SetBool("Attack", false);
    return;
  }
  if (type != 1 || staminaParam - kBlowCost < 0.0f) return;
  // While the last animator layer still plays a clip, a repeated call must not pick another blow
  // on top of it.
  if (animator->IsPlayingClip(animator->layerCount() - 1)) return;
  // The kicks are triggers, while the default case sets a bool that stays on until a stop call
  // clears it.
  switch (engine::Random::Range(0, 3)) {
    case 0:
      animator->SetTrigger("KikFootType1");
      break;
    case 1:
      animator->SetTrigger("KikFootType2");
      break;
    default:
      animator->SetBool("Attack", true);
      break;
  }
}

// The flag stays set until type 0 arrives, so every bare-handed blow landing meanwhile is tripled.
// A start refused for lack of stamina leaves the flag as it was.
void ThirdPersonCharacter::SuperAttake(int type) {
  engine::Animator* animator = animator_.Get();
  if (type == 1) {
    if (staminaParam - 3.0f * kBlowCost < 0.0f) return;
    if (animator) animator->SetBool("Attack", true);
    isSuperAttake = true;
  } else if (type == 0) {
    if (animator) animator->SetBool("Attack", false);
    isSuperAttake = false;
  }
}

// The result points into the given vector and is valid only until that vector is filled again.
const engine::RaycastHit* ThirdPersonCharacter::FirstHitBesidesSelf(const std::vector<engine::RaycastHit>& hits) const {
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider != nullptr && !hit.collider->transform().IsChildOf(transform())) return &hit;
  }
  return nullptr;
}

void ThirdPersonCharacter::MakeUdar() {
  if (Weapon* weapon = currentWeapon.Get(); weapon != nullptr && weapon->weaponID == WeaponID::knife) {
    weapon->SingleAttack(static_cast<int>(strangthParam));
    return;
  }
  const float power = isSuperAttake ? 3.0f : 1.0f;
  // Paid before the ray is cast, so a miss costs as much as a hit. This can take stamina below
  // zero; the next Move clamps it.
  staminaParam -= kBlowCost * power;

  const Vector3 origin = transform().position() + Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 forward = transform().forward();
  engine::Physics::RaycastAll(origin, forward, hits_, 1.0f);
  const engine::RaycastHit* first = FirstHitBesidesSelf(hits_);
  if (first == nullptr) return;
  // Keep the root rather than the hit: hits_ is refilled further down, after which first must not
  // be used.
  engine::Transform& targetRoot = first->collider->transform().root();
  // Walls and other scenery without a rigid body on their root take no blow.
  if (targetRoot.gameObject().GetComponent<engine::Rigidbody>() == nullptr) return;
  // With a level forward the push points 45 degrees upward. At strength 1 it is 7500 for a plain
  // blow and 22500 for a super one.
  const Vector3 push = glm::normalize(forward + Vector3(0.0f, 1.0f, 0.0f)) * 15000.0f * (0.5f * strangthParam) * power;
  if (ICarDamage* car = targetRoot.gameObject().GetComponent<ICarDamage>()) {
    // The body is held by Ref and tested again after the damage call, which may have destroyed the
    // car. Only a car whose driver was just stopped is pushed.
    const engine::Ref<engine::Rigidbody> carBody(targetRoot.gameObject().GetComponent<engine::Rigidbody>());
    const bool wasDriven = car->StopAIDriver();
    car->SetDamage(20.0f * strangthParam * power);
    if (wasDriven && carBody) carBody->AddForce(push);
    return;
  }
  if (CharLife* life = targetRoot.gameObject().GetComponent<CharLife>()) {
    const engine::Ref<CharLife> target(life);
    // SetDamage can run code that removes either character, so both are tested before any member
    // or the target's root is touched again.
    const engine::Ref<ThirdPersonCharacter> self(this);
    life->SetDamage(20.0f * strangthParam * power, 0.2f);
    if (!self || !target) return;
    // The blow may have knocked the target into its ragdoll: push the limb
    // the ray finds now.
    engine::Physics::RaycastAll(origin, forward, hits_, 1.0f);
    for (const engine::RaycastHit& hit : hits_) {
      if (hit.rigidbody != nullptr && hit.rigidbody->transform().IsChildOf(targetRoot)) {
        hit.rigidbody->AddForce(push);
        break;
      }
    }
  }
}

// False knocks the character down at once; true is only a request to rise, refused while a
// condition below fails. Move makes that request on each step with a non-zero input.
void ThirdPersonCharacter::SetIsStandable(bool isSt) {
  RagdollHelper* helper = m_ragdolThis.Get();
  if (!isSt) {
    // Each knock-down restarts the two-second wait below, even if the body is already lying.
    lastTimeRagdoled = engine::Time::time();
    staminaParam -= 0.1f;
    if (helper) helper->SetRagdolled(true);
    return;
  }
  if (helper == nullptr || !helper->ragdolled()) return;
  // The dead stay down: only a revive, which gives life back, lets the
  // player get up again.
  if (const CharLife* life = GetComponent<CharLife>(); life != nullptr && life->lifes <= 0.0f) return;
  const auto& bodies = helper->bodies();
  // Entry 0 is the root's body, so entry 1 stands for the fallen trunk or limbs: above a speed of
  // 0.3 the body is still moving and stays down. With fewer than three bodies this test is
  // skipped.
  if (bodies.size() >= 3 && bodies[1] && glm::length(bodies[1]->velocity()) > 0.3f) return;
  if (engine::Time::time() - lastTimeRagdoled < 2.0f) return;
  helper->SetRagdolled(false);
}

// ---- weapons ----------------------------------------------------------------

void ThirdPersonCharacter::SetCurrentWeapon(const engine::GameObject& weaponTemplate) {
  // The template stays untouched; a copy without a Weapon component is destroyed and currentWeapon
  // is left as it was.
  engine::GameObject* copy = engine::Instantiate(weaponTemplate);
  Weapon* weapon = copy != nullptr ? copy->GetComponent<Weapon>() : nullptr;
  if (weapon == nullptr) {
    if (copy) engine::Destroy(copy);
    return;
  }
  currentWeapon = weapon;
  reloadSubscription_ = weapon->OnReloading.Subscribe([this] { ReloadHandler(); });
  staminaSubscription_ = weapon->OnStaminaConsuming.Subscribe([this] { ConsumeStamina(); });
  engine::Transform* hand = boneForWeapons ? &boneForWeapons->transform() : &transform();
  copy->transform().SetParent(hand, false);
  copy->transform().SetLocalPosition(Vector3(0.0f));
  copy->transform().SetLocalRotation(engine::kIdentityRotation);
  if (WeaponStock* inventory = m_Inventory.Get()) {
    // The magazine is filled out of the stock, and DestroyCurrentWeapon puts the remainder back,
    // so switching weapons keeps the count of rounds.
    weapon->weaponAmmo = inventory->TakeBullets(weapon->weaponID, weapon->maxWeaponAmmo);
  }
  // Passes the new weapon ID to the animator now instead of at the next Move.
  UpdateAnimator(Vector3(0.0f));
}

void ThirdPersonCharacter::NextWeapon() {
  WeaponStock* inventory = m_Inventory.Get();
  if (inventory == nullptr) return;
  const Weapon* weapon = currentWeapon.Get();
  // Chosen before the old weapon goes, because its ID is where the search starts; with no next
  // weapon the current one stays in hand.
  const engine::GameObject* next = inventory->NextWeapon(weapon ? weapon->weaponID : WeaponID::noWeapon);
  if (next == nullptr) return;
  DestroyCurrentWeapon();
  SetCurrentWeapon(*next);
}

void ThirdPersonCharacter::DestroyCurrentWeapon() {
  Weapon* weapon = currentWeapon.Get();
  if (weapon == nullptr) return;
  // A refill still running would load a weapon that is gone.
  EndReload();
  if (WeaponStock* inventory = m_Inventory.Get()) inventory->AddBullets(weapon->weaponID, weapon->weaponAmmo);
  // These rounds are now in the stock; clearing them keeps them from being counted twice.
  weapon->weaponAmmo = 0;
  reloadSubscription_.Cancel();
  staminaSubscription_.Cancel();
  engine::Destroy(&weapon->gameObject());
  currentWeapon = nullptr;
}

void ThirdPersonCharacter::ConsumeStamina() {
  // No lower limit here: the next Move clamps stamina and knocks the character down if it has run
  // out.
  if (const Weapon* weapon = currentWeapon.Get()) staminaParam -= weapon->staminaConsuming;
}

void ThirdPersonCharacter::ReloadHandler() {
  // One refill at a time: a second one would take the cartridges twice.
  if (reloading) return;
  reloadRoutine_ = StartCoroutine(Reload());
}

// Must run while currentWeapon is still set, or the weapon's own flag would stay on. With no
// refill running it just clears the flags.
void ThirdPersonCharacter::EndReload() {
  if (reloadRoutine_) StopCoroutine(reloadRoutine_);
  reloadRoutine_ = {};
  reloading = false;
  if (Weapon* weapon = currentWeapon.Get()) weapon->reloading = false;
}

// In a car the controller is switched off: its refill ends with it, so the
// weapon is not stuck reloading when the player gets out.
void ThirdPersonCharacter::OnDisable() { EndReload(); }

engine::Coroutine ThirdPersonCharacter::Reload() {
  Weapon* weapon = currentWeapon.Get();
  if (weapon == nullptr) co_return;
  // The wait spans many frames, so the weapon is looked up again through this Ref instead of the
  // raw pointer.
  const engine::Ref<Weapon> held(weapon);
  reloading = true;
  weapon->reloading = true;
  co_await engine::WaitForSeconds(weapon->reloadingTime);
  reloading = false;
  // The weapon may have been put away meanwhile: its rounds went back then.
  Weapon* still = held.Get();
  if (still == nullptr) co_return;
  if (WeaponStock* inventory = m_Inventory.Get()) {
    still->weaponAmmo = inventory->TakeBullets(still->weaponID, still->maxWeaponAmmo);
  }
  still->reloading = false;
  reloadRoutine_ = {};
}

}  // namespace game
