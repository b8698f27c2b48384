/*
 * Finds the first surface a wheel ray meets. castRay sends a walker through the world's
 * broadphase, and the walker passes each candidate object through its filters before testing the
 * shapes that remain. The state carried between candidates is the best hit so far, whose fraction
 * runs from 0 at the ray's start to 1 at its end. It begins at 1 and is replaced only by a smaller
 * one, so the nearest surface wins in whatever order the objects arrive.
 */
#include "engine/vehicles/WheelRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BroadphaseRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

bool IsPrimitive(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Walks the broadphase along one wheel ray and keeps the nearest surface.
class WheelRayWalker final : public btBroadphaseRayCallback {
public:
  WheelRayWalker(const WheelRaycaster& caster, const btVector3& from, const btVector3& to)
      : caster_(caster), from_(from), to_(to) {
    // Bullet's broadphase reads the ray's inverse direction, signs and length from the callback
    // object, so they must be set before rayTest runs.
    AimBroadphaseRay(*this, from, to);
  }

  // Returns true on every path: a rejected or farther object must not end the walk, because a
  // nearer one may still come.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &caster_.chassis() || object->getUserPointer() == nullptr) return true;
    if ((object->getUserIndex2() & PhysicsWorld::kTriggerFlag) != 0) return true;
    const btCollisionShape& shape = *object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (!shape.isCompound()) {
      if (Blocks(*object, 0)) Test(*object, shape, pose);
      return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      // The child index doubles as the collider's part number, so a trigger part is skipped while
      // its solid siblings still count. The product of the two transforms places the child in
      // world space.
      if (Blocks(*object, i)) Test(*object, *compound.getChildShape(i), pose * compound.getChildTransform(i));
    }
    return true;
  }

  const btCollisionObject* hitObject = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};

private:
  bool Blocks(const btCollisionObject& object, int part) const {
    const Collider* c = PhysicsWorld::ColliderOf(&object, part);
    if (c == nullptr || c->IsDestroyed() || c->isTrigger()) return false;
    return caster_.world().LayersCollide(caster_.chassis().getUserIndex(), c->gameObject().layer());
  }

  void Test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
    if (IsPrimitive(shape)) {
      btScalar t = 0;
      btVector3 n;
      // The comparison is strict: of two equal hits the first stays, and a touch exactly at the
      // ray's end (fraction 1) is no hit.
      if (RayEntersShape(shape, pose, from_, to_, t, n) == ShapeRayResult::kHit && t < fraction) Keep(object, t, n);
      return;
    }
    btTransform fromPose = btTransform::getIdentity();
    fromPose.setOrigin(from_);
    btTransform toPose = btTransform::getIdentity();
    toPose.setOrigin(to_);
    btCollisionWorld::ClosestRayResultCallback closest(from_, to_);
    // Starting from the best fraction so far lets Bullet drop farther triangles itself: after a
    // box at 0.4, a mesh surface at 0.6 is not reported.
    closest.m_closestHitFraction = fraction;
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(&object), &shape, pose, closest);
    if (closest.hasHit() && closest.m_closestHitFraction < fraction) {
      Keep(object, closest.m_closestHitFraction, closest.m_hitNormalWorld);
    }
  }

  void Keep(const btCollisionObject& object, btScalar t, const btVector3& n) {
    hitObject = &object;
    fraction = t;
    normal = n;
  }

  const WheelRaycaster& caster_;
  btVector3 from_;
  btVector3 to_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  WheelRayWalker walker(*this, from, to);
  world_.bullet().getBroadphase()->rayTest(from, to, walker);
  if (walker.hitObject == nullptr) return nullptr;
  // With the ray going from height 1 to height 0 and a fraction of 0.25, the hit point lies at
  // height 0.75. Bullet's vehicle takes a non-null return as ground contact and scales
  // m_distFraction by the ray length.
  result.m_hitPointInWorld = from.lerp(to, walker.fraction);
  result.m_hitNormalInWorld = walker.normal.normalized();
  result.m_distFraction = walker.fraction;
  return const_cast<btCollisionObject*>(walker.hitObject);
}

}  // namespace engine
