#include "game/world/CameraFollowChar.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/GameLayers.h"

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
  camera.SetPosition(Unblocked(position + engine::Vector3(0.0f, 1.0f, 0.0f), -forward));
  camera.LookAt(position + forward * 5.0f);
}

// A sphere the size of the lens swept from over the hero's head towards
// the camera stops at the first wall: the camera comes in front of it
// instead of showing the inside of the wall. The hero's own capsule
// holds the sphere at its start, where a sweep does not see them.
engine::Vector3 CameraFollowChar::Unblocked(const engine::Vector3& from, const engine::Vector3& back) const {
  engine::RaycastHit hit;
  float reach = dist;
  // A fallen hero's limbs are not walls.
  constexpr unsigned kWalls = engine::Physics::kDefaultRaycastLayers & ~kFallenBodyLayers;
  if (engine::Physics::SphereCast(from, kLensRadius, back, hit, dist, kWalls, engine::QueryTriggers::Ignore))
    reach = std::max(hit.distance, 0.0f);
  return from + back * reach;
}

}  // namespace game
