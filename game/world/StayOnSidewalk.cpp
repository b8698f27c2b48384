/*
 * Checks a few times a second where the brain beside it is heading and clears a target that lies
 * on a road, leaving fights and flight alone.
 */
#include "game/world/StayOnSidewalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/ai/AIChar.h"
#include "game/world/PedestrianFear.h"

namespace game {

// A random first delay keeps pedestrians that start together from all casting rays in the same
// frame.
void StayOnSidewalk::Start() { sinceLook_ = kLookInterval * engine::Random::value(); }

bool StayOnSidewalk::OnRoad(const engine::Vector3& point) {
  engine::RaycastHit hit;
  // Starts 1 above the point and runs 3 down, so it finds ground up to 2 below.
  if (!engine::Physics::Raycast(point + engine::Vector3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 3.0f,
                                engine::Physics::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
    return false;
  }
  const engine::Transform* group = hit.collider->transform().parent();
  return group != nullptr && group->gameObject().name() == "Roads";
}

void StayOnSidewalk::Update() {
  sinceLook_ += engine::Time::deltaTime();
  if (sinceLook_ < kLookInterval) return;
  sinceLook_ = 0.0f;
  AIChar* brain = GetComponent<AIChar>();
  // A zero vector stands for no target, which is also how the last line clears one.
  if (brain == nullptr || brain->Fighting_mode_ai() || brain->target_pos == engine::Vector3(0.0f)) return;
  if (const PedestrianFear* fear = GetComponent<PedestrianFear>(); fear != nullptr && fear->fleeing()) return;
  if (OnRoad(brain->target_pos)) brain->SetTarget(engine::Vector3(0.0f));
}

}  // namespace game
