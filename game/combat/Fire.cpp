#include "game/combat/Fire.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/IFire.h"

namespace game {
namespace {

// Whether a fire burns on the object or anywhere below it. A burning body
// asks this every step for every fire that touches it, and the answer is
// nearly always the copy right under it: look there before the whole
// skeleton.
bool CarriesFire(const engine::GameObject& go) {
  for (const engine::Transform* child : go.transform().children()) {
    if (child->gameObject().GetComponent<Fire>() != nullptr) return true;
  }
  return go.GetComponentInChildren<Fire>(true) != nullptr;
}

}  // namespace

void Fire::Fields(engine::FieldVisitor& v) {
  v("damage", damage);
  v("lifeTime", lifeTime);
}

void Fire::Update() {
  currentLifeTime_ += engine::Time::deltaTime();
  if (currentLifeTime_ > lifeTime) engine::Destroy(&gameObject());
}

engine::GameObject* Fire::Carrier() const {
  engine::Transform* parent = transform().parent();
  if (parent == nullptr || parent->gameObject().GetComponent<IFire>() == nullptr) return nullptr;
  return &parent->gameObject();
}

// A fire that rides on a body moves with that body's own colliders, and
// physics never reports a body's parts to each other: the carrier is
// burnt here, once per step, and never through a contact.
void Fire::FixedUpdate() {
  if (engine::GameObject* carrier = Carrier()) Burn(*carrier);
}

void Fire::BurnContact(engine::Collider& other) {
  if (IsDestroyed() || &other.gameObject() == Carrier()) return;
  Burn(other.gameObject());
}

void Fire::Burn(engine::GameObject& target) {
  IFire* flammable = target.GetComponent<IFire>();
  if (flammable == nullptr) return;
  const engine::Ref<engine::GameObject> targetRef(&target);
  const engine::Ref<Fire> self(this);
  flammable->DealFireDamage(damage);
  if (!targetRef || !self) return;
  flammable = target.GetComponent<IFire>();
  // Exactly 0: a resistance that jumps past it never catches fire.
  if (flammable == nullptr || flammable->FireResistance() != 0.0f) return;
  if (CarriesFire(target)) return;
  engine::GameObject* copy = engine::Instantiate(gameObject(), &target.transform());
  if (copy == nullptr) return;
  copy->transform().SetLocalPosition(engine::Vector3(0.0f));
  copy->transform().SetLocalRotation(engine::kIdentityRotation);
}

}  // namespace game
