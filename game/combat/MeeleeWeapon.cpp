/*
 * Strikes once along the holder's facing and, if the limb hit has a CharLife, hurts it and then
 * throws it. The ray starts at the weapon but takes its direction from the holder.
 */
#include "game/combat/MeeleeWeapon.h"

#include <glm/geometric.hpp>

#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ShotImpact.h"
#include "game/character/CharLife.h"

namespace game {

namespace {
constexpr float kBlowForce = 15000.0f;
}

void MeeleeWeapon::SingleAttack(float strength) {
  // A blow that misses costs stamina too.
  OnStaminaConsumingMethod();
  const engine::Transform& holder = Holder().transform();
  const engine::RaycastHit* hit = shot::FirstHit(transform().position(), holder.forward(), range, holder, hits_);
  if (hit == nullptr) return;
  // Held weakly because the damage may destroy the body before the push.
  const engine::Ref<engine::Rigidbody> body(hit->rigidbody);
  // Only the limb's own life counts: a blow on a car or a crate does nothing.
  CharLife* life = body ? body->gameObject().GetComponent<CharLife>() : nullptr;
  const std::string line = "single attack +" + gameObject().name();
  if (life != nullptr) {
    life->SetDamage(damage * strength, 0.2f);
    // Forward and up in equal parts; strength 1 gives a push of 7500, strength 2 the full 15000.
    const engine::Vector3 push =
        glm::normalize(transform().forward() + engine::Vector3(0.0f, 1.0f, 0.0f)) * kBlowForce * (strength * 0.5f);
    if (engine::Rigidbody* still = body.Get()) still->AddForce(push);
  }
  engine::Log::Info(line);
}

engine::Coroutine Fist::Shooting(float /*strength*/) { co_return; }

}  // namespace game
