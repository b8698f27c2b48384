#include "game/world/CameraFollowChar.h"

#include "engine/core/Fields.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CameraFollowChar::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("dist", dist);
}

void CameraFollowChar::Awake() { inst_ = this; }

}  // namespace game
