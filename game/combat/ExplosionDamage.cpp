/*
 * Deals the whole harm of an explosion in Start and has no further work after that. It collects
 * the colliders within explosionRange, then damages the car or character at the root of each one,
 * dividing by distance.
 */
#include "game/combat/ExplosionDamage.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/ICarDamage.h"
#include "game/character/CharLife.h"

namespace game {

void ExplosionDamage::Fields(engine::FieldVisitor& v) {
  v("explosionRange", explosionRange);
  v("explosionDamage", explosionDamage);
}

void ExplosionDamage::Start() {
  const engine::Vector3 centre = transform().position();
  engine::Physics::OverlapSphere(centre, explosionRange, colliders_, engine::Physics::kAllLayers,
                                 engine::QueryTriggers::Ignore);
  // A blow may turn a character into its ragdoll and destroy colliders of
  // this list: hold them weakly.
  std::vector<engine::Ref<engine::Collider>> hit(colliders_.begin(), colliders_.end());
  for (const engine::Ref<engine::Collider>& ref : hit) {
    engine::Collider* collider = ref.Get();
    if (collider == nullptr) continue;
    // With the default 100 damage, a collider 5 away costs a character 20 and a car 80; one at the
    // centre costs a character 100 / 0.1 = 1000.
    const float d = std::max(kMinDistance, glm::length(collider->transform().position() - centre));
    engine::GameObject& root = collider->transform().root().gameObject();
    const engine::Ref<engine::GameObject> rootRef(&root);
    if (auto* car = root.GetComponent<ICarDamage>()) car->SetDamage(explosionDamage * 4.0f / d);
    // The car's damage may have destroyed the root, so it is checked before being used again.
    if (!rootRef) continue;
    if (auto* life = root.GetComponent<CharLife>()) life->SetDamage(explosionDamage / d, 1.0f);
  }
}

}  // namespace game
