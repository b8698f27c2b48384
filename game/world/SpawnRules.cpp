/*
 * Answers a spawner's questions about a point with physics and camera queries: can the player see
 * it, does a rigid body occupy it, and where is the ground below. The queries reuse static
 * buffers, so each call overwrites the last one's results and none of this may run on two threads
 * at once.
 */
#include "game/world/SpawnRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

constexpr float kAlignRayLength = 3.0f;

bool HasBody(const engine::GameObject& object) { return object.GetComponent<engine::Rigidbody>() != nullptr; }

}  // namespace

std::vector<engine::Collider*>& SpawnRules::Nearby() {
  // Spawners ask many times a second; one buffer keeps the asking free of
  // allocation once it has grown.
  static std::vector<engine::Collider*> nearby;
  return nearby;
}

bool SpawnRules::HiddenFromCamera(const engine::Camera& camera, const engine::Vector3& point, float spawnDistance) {
  const engine::Vector3 viewport = camera.WorldToViewportPoint(point);
  // A point behind the camera can still project into the 0 to 1 square, hence the test on z.
  const bool inView =
      viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
  if (!inView) return true;
  const engine::Vector3 eye = camera.transform().position();
  // With a `spawnDistance` of 100, a visible point more than 50 away already passes.
  if (glm::distance(eye, point) > spawnDistance * 0.5f) return true;
  // Triggers are ignored because they are not solid and would hide nothing.
  return engine::Physics::Linecast(eye, point, engine::Physics::kDefaultRaycastLayers, engine::QueryTriggers::Ignore);
}

bool SpawnRules::SpaceIsFree(const engine::Vector3& point, float radius, BodyOwner owner) {
  std::vector<engine::Collider*>& nearby = Nearby();
  const int count = engine::Physics::OverlapSphere(point, radius, nearby);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = nearby[static_cast<std::size_t>(i)]->gameObject();
    // The object itself is tested only under ObjectOrRoot; the root is tested under both rules.
    if (owner == BodyOwner::ObjectOrRoot && HasBody(object)) return false;
    if (HasBody(object.transform().root().gameObject())) return false;
  }
  return true;
}

bool SpawnRules::GroundBelow(const engine::Vector3& from, float length, engine::Vector3& ground,
                             const engine::GameObject* ignore) {
  static std::vector<engine::RaycastHit> hits;
  const int count = engine::Physics::RaycastAll(from, {0.0f, -1.0f, 0.0f}, hits, length,
                                                engine::Physics::kDefaultRaycastLayers, engine::QueryTriggers::Ignore);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
    // The comparison is with the hit's root, so `ignore` has to be a root object to have any
    // effect.
    if (ignore != nullptr && &hit.collider->transform().root().gameObject() == ignore) continue;
    ground = hit.point;
    return true;
  }
  return false;
}

void SpawnRules::Align(engine::GameObject& object) {
  engine::Transform& t = object.transform();
  engine::Vector3 ground;
  // The ray starts at the object's own position and could meet its own colliders, so everything
  // under its root is skipped. With no ground in reach the object stays put.
  if (GroundBelow(t.position(), kAlignRayLength, ground, &t.root().gameObject())) t.SetPosition(ground);
}

}  // namespace game
