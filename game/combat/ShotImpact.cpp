/*
 * Resolves a bullet in separate stages: picking the target along the ray, applying damage, push
 * and effects to it, and playing the sound and muzzle flash. Nothing is kept between calls. The
 * hit buffer belongs to the caller and the returned target points into it, so it must be used
 * before the buffer is filled again.
 */
#include "game/combat/ShotImpact.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharLife.h"

namespace game::shot {

// Takes the first acceptable entry in the order RaycastAll delivers, so "nearest" rests on that
// order. A range of zero or less returns before the cast and leaves `hits` with its old contents.
const engine::RaycastHit* FirstHit(const engine::Vector3& origin, const engine::Vector3& direction, float range,
                                   const engine::Transform& shooter, std::vector<engine::RaycastHit>& hits) {
  if (range <= 0.0f) return nullptr;
  engine::Physics::RaycastAll(origin, direction, hits, range, engine::Physics::kDefaultRaycastLayers,
                              engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider != nullptr && !hit.collider->transform().IsChildOf(shooter)) return &hit;
  }
  return nullptr;
}

void SpawnEffect(const engine::TemplateRef& effect, const engine::Vector3& point, float lifeTime) {
  if (engine::GameObject* instance = effect.Instantiate(point, engine::kIdentityRotation)) {
    engine::Destroy(instance, lifeTime);
  }
}

namespace {

struct BodyHit {
  bool body = false;
  bool blood = false;
};

BodyHit StrikeBody(const engine::RaycastHit& hit, float damage, float knockDownProbability, const engine::Vector3& push,
                   const engine::TemplateRef& blood) {
  BodyHit result;
  const engine::Ref<engine::Rigidbody> body(hit.rigidbody);
  if (!body) return result;
  result.body = true;
  // Searched from the root, so a hit on any limb's body reaches the one CharLife of the character.
  if (CharLife* life = body->transform().root().gameObject().GetComponent<CharLife>()) {
    life->SetDamage(damage, knockDownProbability);
    SpawnEffect(blood, hit.point, kBloodLifeTime);
    result.blood = true;
  }
  // The blow may have turned the character into its ragdoll and removed
  // the body that was hit.
  if (engine::Rigidbody* still = body.Get()) still->AddForce(push);
  return result;
}

}  // namespace

bool Impact(const engine::RaycastHit& hit, float damage, float knockDownProbability, const engine::Vector3& push,
            const engine::TemplateRef& blood, const engine::TemplateRef& sparks) {
  const BodyHit struck = StrikeBody(hit, damage, knockDownProbability, push, blood);
  // A loose body without CharLife gets sparks and still returns true; a hit without a rigidbody
  // gets sparks and returns false.
  if (!struck.blood) SpawnEffect(sparks, hit.point, kSparksLifeTime);
  return struck.body;
}

void ShowShot(engine::Component& gun, engine::AudioSource* audio, engine::GameObject* flash,
              std::function<void()> hideFlash) {
  if (audio != nullptr) {
    audio->Stop();
    audio->Play();
  }
  if (flash != nullptr) {
    flash->SetActive(true);
    // Scheduled only when there is a flash to hide; with a null `flash` the callback is never run.
    gun.Invoke("FireOff", std::move(hideFlash), kMuzzleFlashTime);
  }
}

}  // namespace game::shot
