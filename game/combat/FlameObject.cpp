/*
 * Lets fire wear down an object in two stages, resistance first and then health, and reports to a
 * quest above it from the second stage on.
 */
#include "game/combat/FlameObject.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/IQuestCompletion.h"

namespace game {

void FlameObject::Fields(engine::FieldVisitor& v) {
  v("health", health);
  v("maxFireResistance", maxFireResistance);
}

void FlameObject::Start() { RenewFireResistance(); }

void FlameObject::DealFireDamage(float damage) {
  // A hit larger than the resistance left is not carried over to health. With 10, 10 and hits of
  // 1, the 11th completes the quest and the 21st destroys the object.
  if (fireResistance_ > 0.0f) {
    fireResistance_ -= damage;
    return;
  }
  health -= damage;
  const engine::Ref<FlameObject> self(this);
  if (engine::Transform* parent = transform().parent()) {
    if (auto* quest = parent->gameObject().GetComponentInParent<IQuestCompletion>()) quest->Completed(true);
  }
  // Completing the quest may already have removed the quest and us with it.
  if (self && health < 0.0f) engine::Destroy(&gameObject());
}

}  // namespace game
