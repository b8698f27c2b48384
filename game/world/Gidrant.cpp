#include "game/world/Gidrant.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint.h"

namespace game {

void Gidrant::Fields(engine::FieldVisitor& v) { v("fontan", fontan); }

void Gidrant::Update() {
  // A broken joint destroys its component; one already marked counts too.
  const auto* joint = GetComponent<engine::FixedJoint>();
  if (joint != nullptr && !joint->isBroken()) return;
  if (const engine::GameObject* prototype = fontan.Prototype())
    fontan.Instantiate(transform().position(), prototype->transform().rotation());
  engine::Destroy(this);
}

}  // namespace game
