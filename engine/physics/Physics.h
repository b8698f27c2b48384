#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggers {
  UseGlobal,  // as Physics::queriesHitTriggers says (true unless changed)
  Ignore,
  Collide
};

// The queries and settings of the current runtime's physics world.
// Directions need not be normalised; a cast that starts inside a collider
// does not hit that collider. Added, resized and removed colliders count at
// once; moved transforms and new layers count from the next fixed step.
class Physics {
public:
  static constexpr unsigned kAllLayers = ~0u;
  // Every layer except "Ignore Raycast".
  static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Casts of unlimited length stop here (well beyond any city).
  static constexpr float kMaxCastDistance = 100000.0f;

  static PhysicsWorld& World();
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // The collision matrix every world starts with, as a project sets it up
  // once for all its scenes (IgnoreLayerCollision changes the current world
  // only).
  static void IgnoreLayerCollisionByDefault(int a, int b, bool ignore = true);

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      unsigned layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      unsigned layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every hit, nearest first. The second form reuses `hits` and returns
  // the count.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  // The nearest hit on a collider that is neither `own` nor below it (a
  // character's own capsule and limbs), as the first such hit of
  // RaycastAll would be, at the cost of one nearest-hit ray.
  static bool RaycastBesides(const Transform& own, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                             float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       unsigned layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, unsigned layerMask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Sweeps a sphere; colliders it overlaps at the start are not hit.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, unsigned layerMask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider touching the sphere, each once (a body's colliders each
  // count). The second form reuses `colliders` and returns the count.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, unsigned layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders,
                           unsigned layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace engine
