#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// The tests every spawner makes before it puts something into the city, so
// that nothing pops up in plain sight or inside something else.
class SpawnRules {
public:
  // Whether a point may receive a new object: out of the camera's view (a
  // point exactly on the screen's edge counts as out), or in view but
  // farther than half of `spawnDistance`, or in view and nearer but hidden
  // behind a solid collider.
  static bool HiddenFromCamera(const engine::Camera& camera, const engine::Vector3& point, float spawnDistance);

  // Which collider's object counts as a body that occupies the space.
  enum class BodyOwner { ObjectOrRoot, RootOnly };
  // No collider within `radius` of the point belongs to a rigid body (on
  // the owner the rule names). Static scenery does not count.
  static bool SpaceIsFree(const engine::Vector3& point, float radius, BodyOwner owner = BodyOwner::ObjectOrRoot);

  // Where a ray straight down from `from`, `length` long, meets a collider
  // other than `ignore`'s own; false when it meets none.
  static bool GroundBelow(const engine::Vector3& from, float length, engine::Vector3& ground,
                          const engine::GameObject* ignore = nullptr);

  // Moves a new object down onto what lies up to 3 m below it.
  static void Align(engine::GameObject& object);

private:
  static std::vector<engine::Collider*>& Nearby();
};

}  // namespace game
