#include "game/world/CameraFollowCar.h"

#include "engine/core/Fields.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CameraFollowCar::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("dist", dist);
  v("fixet_to_target", fixet_to_target);
  v("camera_speed_kof", camera_speed_kof);
}

void CameraFollowCar::Awake() { inst_ = this; }

void CameraFollowCar::SetTarget(engine::Rigidbody* body) {
  target = body;
  if (body == nullptr) return;
  v_norm = body->transform().forward();
  look_pos = body->transform().position();
}

}  // namespace game
