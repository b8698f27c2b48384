#include "game/world/CameraFollowChar.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CameraFollowChar::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("dist", dist);
}

void CameraFollowChar::Awake() {
  inst_ = this;
  if (engine::Rigidbody* body = target.Get()) rootTrans = &body->transform().root().gameObject();
}

void CameraFollowChar::LateUpdate() {
  engine::Rigidbody* body = target.Get();
  if (body == nullptr) return;
  // A target set after creation (or a root that has gone) is looked up again.
  if (!rootTrans) rootTrans = &body->transform().root().gameObject();
  const engine::Vector3 forward = rootTrans->transform().forward();
  const engine::Vector3 position = body->transform().position();
  engine::Transform& camera = transform();
  camera.SetRotation(engine::LookRotation(forward, engine::Vector3(0.0f, 1.0f, 0.0f), camera.rotation()));
  camera.SetPosition(position - forward * dist + engine::Vector3(0.0f, 1.0f, 0.0f));
  camera.LookAt(position + forward * 5.0f);
}

}  // namespace game
