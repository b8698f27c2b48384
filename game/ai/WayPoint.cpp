/*
 * Picks a walking point with two rays, one along the way to check that it is clear and one down to
 * find the ground, and retries in random directions on failure.
 */
#include "game/ai/WayPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {
namespace {

constexpr int kRetries = 10;
const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);

engine::Vector3 RandomHorizontalDirection() {
  const engine::Vector3 d(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f));
  const float length = glm::length(d);
  // A draw of exactly zero has no direction, and dividing by its length would give NaN.
  return length > 0.0f ? d / length : engine::Vector3(0.0f);
}

}  // namespace

engine::Vector3 GetWayPoint(const engine::Vector3& from, const engine::Vector3& direction, float distance) {
  const engine::Vector3 eye = from + kUp;
  if (engine::Physics::Raycast(eye, direction, distance)) return engine::Vector3(0.0f);
  engine::RaycastHit hit;
  // With a level direction, a start at height 5 puts this ray between 6 and 4, so ground more than
  // 1 m lower is refused.
  if (!engine::Physics::Raycast(eye + direction * distance, -kUp, hit, 2.0f)) return engine::Vector3(0.0f);
  if (hit.collider == nullptr || hit.collider->transform().root().gameObject().name() != "Terrain") {
    return engine::Vector3(0.0f);
  }
  return hit.point;
}

engine::Vector3 FindWalkPoint(const engine::Vector3& from, const engine::Vector3& firstDirection, float distance) {
  engine::Vector3 point = GetWayPoint(from, firstDirection, distance);
  for (int retry = 0; point == engine::Vector3(0.0f) && retry < kRetries; ++retry) {
    // For a distance of 10 a retry looks 2 to 10 away, so a shorter walk can succeed where the
    // full one is blocked.
    point = GetWayPoint(from, RandomHorizontalDirection(), distance * engine::Random::Range(0.2f, 1.0f));
  }
  return point;
}

}  // namespace game
