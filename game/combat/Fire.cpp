#include "game/combat/Fire.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/IFire.h"

namespace game {

void Fire::Fields(engine::FieldVisitor& v) {
  v("damage", damage);
  v("lifeTime", lifeTime);
}

void Fire::Update() {
  currentLifeTime_ += engine::Time::deltaTime();
  if (currentLifeTime_ > lifeTime) engine::Destroy(&gameObject());
}

void Fire::Burn(engine::Collider& other) {
  // The trigger side is raised on our own object and on the body a copy
  // rides on; only the fire itself spreads.
  if (IsDestroyed()) return;
  engine::GameObject& target = other.gameObject();
  IFire* flammable = target.GetComponent<IFire>();
  if (flammable == nullptr) return;
  const engine::Ref<engine::GameObject> targetRef(&target);
  const engine::Ref<Fire> self(this);
  flammable->DealFireDamage(damage);
  if (!targetRef || !self) return;
  flammable = target.GetComponent<IFire>();
  // Exactly 0: a resistance that jumps past it never catches fire.
  if (flammable == nullptr || flammable->FireResistance() != 0.0f) return;
  if (target.GetComponentInChildren<Fire>(true) != nullptr) return;
  engine::GameObject* copy = engine::Instantiate(gameObject(), &target.transform());
  if (copy == nullptr) return;
  copy->transform().SetLocalPosition(engine::Vector3(0.0f));
  copy->transform().SetLocalRotation(engine::kIdentityRotation);
}

}  // namespace game
