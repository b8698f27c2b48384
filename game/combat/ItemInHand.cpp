/*
 * Hangs its object at the origin of the chosen parent once, in Start; without a parent it stays
 * where it is.
 */
#include "game/combat/ItemInHand.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void ItemInHand::Fields(engine::FieldVisitor& v) {
  v("isOn", isOn);
  v("parentTransform", parentTransform);
}

void ItemInHand::Start() {
  engine::GameObject* parent = parentTransform.Get();
  if (parent == nullptr) return;
  transform().SetParent(&parent->transform(), false);
  transform().SetLocalPosition(engine::Vector3(0.0f));
}

}  // namespace game
