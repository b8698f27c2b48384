#include "game/ai/FootGround.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace game {
namespace {

// The ray starts this far above the sole, so it still finds ground the
// foot has sunk into.
constexpr float kProbeLift = 0.5f;

}  // namespace

void FootGround::Fields(engine::FieldVisitor& v) {
  v("reach", reach);
  v("sinkDepth", sinkDepth);
}

void FootGround::FixedUpdate() {
  const engine::Vector3 sole = transform().position();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(sole + engine::Vector3(0.0f, kProbeLift, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                kProbeLift + reach)) {
    state_ = 0;
    return;
  }
  state_ = hit.distance < kProbeLift - sinkDepth ? 2 : 1;
}

}  // namespace game
