#include "game/world/FontanForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);
// The jet starts just above the ground it stands on, so its ray never
// begins inside the ground's surface.
constexpr float kLift = 0.02f;

}  // namespace

void FontanForce::Start() {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position() + kUp * kLift, -kUp, hit, kSnapDistance + kLift))
    transform().SetPosition(hit.point);
}

void FontanForce::FixedUpdate() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position() + kUp * kLift, kUp, hit, kReach)) return;
  auto* body = hit.collider->transform().root().gameObject().GetComponent<engine::Rigidbody>();
  if (body == nullptr || body->isKinematic()) return;
  body->AddForceAtPosition(kUp * kImpulse, hit.point, engine::ForceMode::Impulse);
}

}  // namespace game
