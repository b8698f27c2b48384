#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BroadphaseRay.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

// The filters every query shares: layer mask, triggers, destroyed colliders.
struct QueryFilter {
  unsigned layerMask;
  bool hitTriggers;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserPointer() == nullptr) return false;
    const int flags = object->getUserIndex2();
    if ((flags & PhysicsWorld::kTriggerFlag) != 0 && !hitTriggers) return false;
    // A body's parts are checked one by one when they are hit; an object of
    // its own carries its layer (kept current each step).
    if ((flags & PhysicsWorld::kBodyObjectFlag) != 0) return true;
    return InMask(object->getUserIndex());
  }
  bool InMask(int layer) const {
    return layer >= 0 && layer < 32 && (layerMask & (1u << static_cast<unsigned>(layer))) != 0;
  }
  bool Accepts(const Collider* c) const {
    if (c == nullptr || c->IsDestroyed()) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    return InMask(c->gameObject().layer());
  }
};

// Bullet reports a compound's part in the triangle index of its shape info.
int PartIndex(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : 0; }

bool StartsInside(const btCollisionObject& object, int part, const btVector3& from) {
  const btCollisionShape* shape = PartShape(object, part);
  return shape != nullptr && ShapeContainsPoint(*shape, PartTransform(object, part), from);
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  hit.point = FromBullet(point);
  hit.normal = FromBullet(normal);
  hit.distance = distance;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  return hit;
}

// Collects every hit (`all`), or keeps the nearest one (whose collider is
// not `own` or below it, when given). Besides `own`, the nearest is the
// first of the nearest distance in the order the walk meets them, as a
// stable sort of every hit would put first. A hit is checked against the
// filters only when it would be the nearest yet, so the hits behind it
// cost a comparison each.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
  RayCollector(const btVector3& from, const btVector3& to, float length, QueryFilter filter,
               std::vector<RaycastHit>* all, const Transform* own = nullptr)
      : from_(from), to_(to), length_(length), filter_(filter), all_(all), own_(own) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const float distance = r.m_hitFraction * length_;
    if (!MayBeNearest(r.m_hitFraction, distance)) return m_closestHitFraction;
    const int part = PartIndex(r.m_localShapeInfo);
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, part);
    if (!filter_.Accepts(c) || StartsInside(*r.m_collisionObject, part, from_)) return m_closestHitFraction;
    if (own_ != nullptr && c->transform().IsChildOf(*own_)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit made = MakeHit(c, from_.lerp(to_, r.m_hitFraction), normal.normalized(), distance);
    m_collisionObject = r.m_collisionObject;
    if (all_ != nullptr) {
      all_->push_back(made);
      return m_closestHitFraction;
    }
    // Hits further along cannot come nearer: the walk may pass them by.
    m_closestHitFraction = r.m_hitFraction;
    hit = made;
    return m_closestHitFraction;
  }

  // Whether the hits of an object's part would be dropped for its
  // collider alone (filtered out, or `own` or below it): then its shape
  // need not be tested at all.
  bool Drops(const btCollisionObject& object, int part) const {
    const Collider* c = PhysicsWorld::ColliderOf(&object, part);
    return !filter_.Accepts(c) || (own_ != nullptr && c->transform().IsChildOf(*own_));
  }

  RaycastHit hit;

private:
  // A plain nearest-hit ray keeps the smallest fraction short of the end;
  // the one besides `own` ranks by distance from the end on, as RaycastAll
  // does.
  bool MayBeNearest(btScalar fraction, float distance) const {
    if (all_ != nullptr) return true;
    if (own_ == nullptr) return fraction < m_closestHitFraction;
    return m_collisionObject == nullptr || distance < hit.distance;
  }

  btVector3 from_;
  btVector3 to_;
  float length_;
  QueryFilter filter_;
  std::vector<RaycastHit>* all_;
  const Transform* own_;
};

// Walks the broadphase along a ray like Bullet's own rayTest, but solves
// boxes, spheres and capsules (also as compound parts) exactly and leaves
// only the other shapes to Bullet's general ray test. The character's
// ground and hit rays meet mostly such primitives.
class RayWalker : public btBroadphaseRayCallback {
public:
  RayWalker(const btVector3& from, const btVector3& to, RayCollector& collector)
      : from_(from), to_(to), down_(IsStraightDown(from, to)), collector_(collector) {
    fromPose_.setIdentity();
    fromPose_.setOrigin(from);
    toPose_.setIdentity();
    toPose_.setOrigin(to);
    AimBroadphaseRay(*this, from, to);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (collector_.m_closestHitFraction == 0) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (!shape->isCompound()) {
      if (!Solve(*object, *shape, pose, nullptr)) {
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, pose, collector_);
      }
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      if (child->getShapeType() != BOX_SHAPE_PROXYTYPE && child->getShapeType() != SPHERE_SHAPE_PROXYTYPE &&
          child->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        // Bullet's test of the whole compound reports every part itself.
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, pose, collector_);
        return true;
      }
    }
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = i;
      Solve(*object, *compound->getChildShape(i), pose * compound->getChildTransform(i), &info);
    }
    return true;
  }

private:
  // False when the shape is not one solved here.
  bool Solve(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
             btCollisionWorld::LocalShapeInfo* info) {
    if (collector_.Drops(object, info != nullptr ? info->m_triangleIndex : 0)) return true;
    if (down_ && DownRayPassesBy(shape, pose, from_, to_.y())) return true;
    btScalar fraction = 0;
    btVector3 normal;
    const ShapeRayResult result = RayEntersShape(shape, pose, from_, to_, fraction, normal);
    if (result == ShapeRayResult::kUnsupported) return false;
    if (result == ShapeRayResult::kHit && fraction <= collector_.m_closestHitFraction) {
      btCollisionWorld::LocalRayResult hit(&object, info, normal, fraction);
      collector_.addSingleResult(hit, true);
    }
    return true;
  }

  btVector3 from_;
  btVector3 to_;
  bool down_;
  btTransform fromPose_;
  btTransform toPose_;
  RayCollector& collector_;
};

// The ray test every ray query shares.
void CastRay(PhysicsWorld& world, const btVector3& from, const btVector3& to, RayCollector& collector) {
  RayWalker walker(from, to, collector);
  WalkBroadphaseRay(world.broadphase(), from, to, walker);
}

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
  SweepCollector(const btVector3& from, float length, QueryFilter filter)
      : from_(from), length_(length), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int part = PartIndex(r.m_localShapeInfo);
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, part);
    if (!filter_.Accepts(c) || r.m_hitFraction <= 0.0f || StartsInside(*r.m_hitCollisionObject, part, from_)) {
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      const btVector3 normal = normalInWorldSpace
                                   ? r.m_hitNormalLocal
                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      m_closestHitFraction = r.m_hitFraction;
      // Bullet's "local" hit point of a sweep is in world space.
      hit = MakeHit(c, r.m_hitPointLocal, normal.normalized(), r.m_hitFraction * length_);
      found = true;
    }
    return m_closestHitFraction;
  }

  // Whether the hits of an object's part would be dropped for its
  // collider alone (filtered out: a fallen body's limbs for a camera).
  bool Drops(const btCollisionObject& object, int part) const {
    return !filter_.Accepts(PhysicsWorld::ColliderOf(&object, part));
  }

  RaycastHit hit;
  bool found = false;

private:
  btVector3 from_;
  float length_;
  QueryFilter filter_;
};

// Walks the broadphase along a sphere's sweep like Bullet's own sweep test,
// in the same order and with the same convex cast for every object it
// casts against, but first leaves out the objects that cannot give a hit
// the collector keeps: parts whose colliders the query leaves out, and
// boxes, spheres and capsules (also as compound parts) that the sweep
// passes clear of or reaches only beyond the nearest hit yet, or that
// hold the sweep's start.
// A sweep behind the hero through a crowd passes the bounding boxes of
// dozens of bodies and touches a few, and each convex cast costs many
// times the test that spares it.
class SweepWalker : public btBroadphaseRayCallback {
public:
  SweepWalker(const btConvexShape& sphere, btScalar radius, const btTransform& from, const btTransform& to,
              SweepCollector& collector)
      : sphere_(sphere), from_(from), to_(to), reach_(radius + kCastTolerance), collector_(collector) {
    // As Bullet aims its sweep: a sweep too short to have a direction
    // walks as a point.
    const btVector3 path = to.getOrigin() - from.getOrigin();
    const btVector3 direction = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    m_lambda_max = direction.dot(path);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (collector_.m_closestHitFraction == 0) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
    if (!MayHit(*object)) return true;
    btCollisionWorld::objectQuerySingle(&sphere_, from_, to_, object, object->getCollisionShape(),
                                        object->getWorldTransform(), collector_, 0);
    return true;
  }

private:
  // Bullet's convex cast reports a hit once the shapes come within a
  // millimetre; the margin here is twenty times that.
  static constexpr btScalar kCastTolerance = 0.02f;

  bool MayHit(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape->isCompound()) return PartMayHit(object, 0, *shape, pose);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const btVector3& scaling = compound->getLocalScaling();
    if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return true;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      if (PartMayHit(object, i, *compound->getChildShape(i), pose * compound->getChildTransform(i))) return true;
    }
    return false;
  }
  // Bullet's cast cannot meet a part before the sweep comes within reach
  // of it, and the collector keeps only hits nearer than the nearest yet
  // and drops a part that holds the sweep's start or whose collider the
  // query leaves out.
  bool PartMayHit(const btCollisionObject& object, int part, const btCollisionShape& shape,
                  const btTransform& pose) const {
    if (collector_.Drops(object, part)) return false;
    btScalar fraction = 0;
    const ShapeReachResult reach =
        SegmentReachesShape(shape, pose, from_.getOrigin(), to_.getOrigin(), reach_, fraction);
    if (reach == ShapeReachResult::kUnsupported) return true;
    return reach == ShapeReachResult::kWithin && fraction < collector_.m_closestHitFraction &&
           !ShapeContainsPoint(shape, pose, from_.getOrigin());
  }

  const btConvexShape& sphere_;
  btTransform from_;
  btTransform to_;
  btScalar reach_;
  SweepCollector& collector_;
};

// Bullet's sweep test, through SweepWalker.
void CastSphere(PhysicsWorld& world, const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                SweepCollector& collector) {
  // The bounds Bullet gives the swept shape: the sphere's own, grown by
  // the turn between the poses (none here, but computed alike).
  btVector3 linear;
  btVector3 angular;
  btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
  btTransform turn;
  turn.setIdentity();
  turn.setRotation(from.getRotation());
  btVector3 boundsMin;
  btVector3 boundsMax;
  sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, boundsMin, boundsMax);
  SweepWalker walker(sphere, sphere.getRadius(), from, to, collector);
  world.broadphase().rayTest(from.getOrigin(), to.getOrigin(), walker, boundsMin, boundsMax);
}

enum class ShapeOverlapResult { kApart, kOverlap, kUnsupported };

// Whether a sphere touches a box, sphere or capsule, solved exactly; the
// sphere's centre is given in the shape's own space (a compound's parts
// bring it there one at a time, without composing poses). kUnsupported
// for every other shape and for scaled shapes.
ShapeOverlapResult SphereOverlapsShape(const btCollisionShape& shape, const btVector3& p, btScalar radius) {
  const btVector3& scaling = shape.getLocalScaling();
  if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return ShapeOverlapResult::kUnsupported;
  btVector3 nearest(0, 0, 0);  // the shape's core point nearest to p
  btScalar reach = radius;     // how far from the core the shape and sphere still touch
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(p[i], -half[i], half[i]);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      reach += static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      const btScalar half = capsule.getHalfHeight();
      nearest[axis] = std::clamp(p[axis], -half, half);
      reach += capsule.getRadius();
      break;
    }
    default:
      return ShapeOverlapResult::kUnsupported;
  }
  return (p - nearest).length2() <= reach * reach ? ShapeOverlapResult::kOverlap : ShapeOverlapResult::kApart;
}

// Bullet's contact test, for the shapes not solved here: adds what one
// object touches, each collider once.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
  OverlapCollector(const btCollisionObject& probe, QueryFilter filter, std::vector<Collider*>& out, std::size_t first)
      : probe_(probe), filter_(filter), out_(out), first_(first) {}

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                           const btCollisionObjectWrapper* w1, int /*part1*/, int index1) override {
    if (cp.getDistance() > 0.0f) return 0;
    const bool firstIsProbe = w0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    const int index = other->m_index >= 0 ? other->m_index : (firstIsProbe ? index1 : index0);
    Collider* c = PhysicsWorld::ColliderOf(other->getCollisionObject(), index);
    // Only this object's own entries can repeat (a collider lives in one
    // object): a mesh reports each triangle it touches.
    if (filter_.Accepts(c) &&
        std::find(out_.begin() + static_cast<std::ptrdiff_t>(first_), out_.end(), c) == out_.end()) {
      out_.push_back(c);
    }
    return 0;
  }

private:
  const btCollisionObject& probe_;
  QueryFilter filter_;
  std::vector<Collider*>& out_;
  std::size_t first_;
};

// Every collider a sphere touches, in the order the broadphase meets their
// objects and, inside a body, in the body's part order. Candidates come from
// the broadphase; boxes, spheres and capsules (also as compound parts) are
// solved exactly, which costs a fraction of Bullet's general contact test,
// and only other shapes go to Bullet. A query over a crowd meets hundreds of
// objects, so each costs a few comparisons and nothing is searched twice.
class OverlapWalker final : public btBroadphaseAabbCallback {
public:
  OverlapWalker(btCollisionWorld& world, btCollisionObject& probe, float radius, QueryFilter filter,
                std::vector<Collider*>& out)
      : world_(world),
        probe_(probe),
        centre_(probe.getWorldTransform().getOrigin()),
        radius_(radius),
        filter_(filter),
        out_(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    // The box query also hands over the boxes in the corners of the
    // sphere's bounding cube: those go before their objects are read.
    if (!SphereReaches(proxy->m_aabbMin, proxy->m_aabbMax) || !filter_.Accepts(proxy)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    // Most of what a wide query meets lies wholly inside it: every part of
    // such an object touches, and its shapes need not be read. (The box
    // holds the pose of the last step and the one predicted from it, with
    // a margin: wholly inside it, the object is wholly inside the sphere.)
    if (SphereHolds(proxy->m_aabbMin, proxy->m_aabbMax)) {
      const int parts = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getNumChildShapes() : 1;
      for (int i = 0; i < parts; ++i) Add(PhysicsWorld::ColliderOf(object, i));
      return true;
    }
    const btVector3 local = object->getWorldTransform().invXform(centre_);
    if (!shape->isCompound()) {
      const ShapeOverlapResult result = SphereOverlapsShape(*shape, local, radius_);
      if (result == ShapeOverlapResult::kUnsupported) {
        AskBullet(*object);
      } else if (result == ShapeOverlapResult::kOverlap) {
        Add(PhysicsWorld::ColliderOf(object, 0));
      }
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const std::size_t first = out_.size();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const ShapeOverlapResult result =
          SphereOverlapsShape(*compound->getChildShape(i), compound->getChildTransform(i).invXform(local), radius_);
      if (result == ShapeOverlapResult::kUnsupported) {
        // Bullet's test of the whole compound reports every part itself.
        out_.resize(first);
        AskBullet(*object);
        return true;
      }
      if (result == ShapeOverlapResult::kOverlap) Add(PhysicsWorld::ColliderOf(object, i));
    }
    return true;
  }

private:
  bool SphereReaches(const btVector3& min, const btVector3& max) const {
    btVector3 nearest = centre_;
    nearest.setMax(min);
    nearest.setMin(max);
    return (nearest - centre_).length2() <= radius_ * radius_;
  }
  bool SphereHolds(const btVector3& min, const btVector3& max) const {
    btVector3 far = (centre_ - min).absolute();
    far.setMax((max - centre_).absolute());
    return far.length2() <= radius_ * radius_;
  }
  void Add(Collider* c) {
    if (filter_.Accepts(c)) out_.push_back(c);
  }
  void AskBullet(btCollisionObject& object) {
    OverlapCollector collector(probe_, filter_, out_, out_.size());
    world_.contactPairTest(&probe_, &object, collector);
  }

  btCollisionWorld& world_;
  btCollisionObject& probe_;
  btVector3 centre_;
  btScalar radius_;
  QueryFilter filter_;
  std::vector<Collider*>& out_;
};

QueryFilter MakeFilter(const PhysicsWorld& world, unsigned layerMask, QueryTriggers triggers) {
  const bool hit =
      triggers == QueryTriggers::UseGlobal ? world.queriesHitTriggers() : triggers == QueryTriggers::Collide;
  return {layerMask, hit};
}

// A ray's end, or false when the ray is degenerate.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
  const float size = glm::length(direction);
  if (!(size > 1e-12f)) return false;
  length = std::min(maxDistance, Physics::kMaxCastDistance);
  from = ToBullet(origin);
  to = ToBullet(origin + direction / size * length);
  return true;
}

// The nearest hit of a ray, besides `own` and what lies below it when given.
bool NearestRayHit(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                   float maxDistance, unsigned layerMask, QueryTriggers triggers, const Transform* own) {
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  world.Flush();
  RayCollector collector(from, to, length, MakeFilter(world, layerMask, triggers), nullptr, own);
  CastRay(world, from, to, collector);
  if (!collector.hasHit()) return false;
  hit = collector.hit;
  return true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

PhysicsWorld& Physics::World() { return Runtime::Current().System<PhysicsWorld>(); }

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }

bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

void Physics::IgnoreLayerCollisionByDefault(int a, int b, bool ignore) {
  PhysicsWorld::IgnoreLayerCollision(PhysicsWorld::DefaultMatrix(), a, b, ignore);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask, QueryTriggers triggers) {
  return NearestRayHit(World(), origin, direction, hit, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::RaycastBesides(const Transform& own, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                             float maxDistance, unsigned layerMask, QueryTriggers triggers) {
  return NearestRayHit(World(), origin, direction, hit, maxDistance, layerMask, triggers, &own);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            unsigned layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, unsigned layerMask, QueryTriggers triggers) {
  hits.clear();
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return 0;
  PhysicsWorld& world = World();
  world.Flush();
  RayCollector collector(from, to, length, MakeFilter(world, layerMask, triggers), &hits);
  CastRay(world, from, to, collector);
  // Bullet reports hits in the order it meets objects in its tree. A ray
  // meets a handful of colliders: an insertion sort orders them stably
  // without the buffer std::stable_sort allocates on every call.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const RaycastHit hit = hits[i];
    std::size_t j = i;
    for (; j > 0 && hits[j - 1].distance > hit.distance; --j) hits[j] = hits[j - 1];
    hits[j] = hit;
  }
  return static_cast<int>(hits.size());
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, unsigned layerMask,
                       QueryTriggers triggers) {
  return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, unsigned layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, unsigned layerMask, QueryTriggers triggers) {
  btVector3 from;
  btVector3 to;
  float length = 0.0f;
  if (!IsFinite(radius) || radius <= 0.0f || !RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  PhysicsWorld& world = World();
  world.Flush();
  btSphereShape sphere(radius);
  SweepCollector collector(from, length, MakeFilter(world, layerMask, triggers));
  const btQuaternion identity = btQuaternion::getIdentity();
  CastSphere(world, sphere, btTransform(identity, from), btTransform(identity, to), collector);
  if (!collector.found) return false;
  hit = collector.hit;
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, unsigned layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> colliders;
  OverlapSphere(position, radius, colliders, layerMask, triggers);
  return colliders;
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders, unsigned layerMask,
                           QueryTriggers triggers) {
  colliders.clear();
  if (!IsFinite(position) || !IsFinite(radius) || radius <= 0.0f) return 0;
  PhysicsWorld& world = World();
  world.Flush();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  const btVector3 centre = ToBullet(position);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
  OverlapWalker walker(world.bullet(), probe, radius, MakeFilter(world, layerMask, triggers), colliders);
  const btVector3 reach(radius, radius, radius);
  world.bullet().getBroadphase()->aabbTest(centre - reach, centre + reach, walker);
  return static_cast<int>(colliders.size());
}

}  // namespace engine
