#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;

// The wheel rays of one vehicle. They see what the car's layer collides
// with, never triggers and never the car's own chassis (a wheel ray starts
// inside the body). Boxes, spheres and capsules, which make most of a city
// and every other car, are solved exactly: several times cheaper than
// Bullet's general convex ray test, which is left for meshes and terrain.
class WheelRaycaster final : public btVehicleRaycaster {
public:
  WheelRaycaster(PhysicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  PhysicsWorld& world() const { return world_; }
  const btCollisionObject& chassis() const { return chassis_; }

private:
  PhysicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace engine
