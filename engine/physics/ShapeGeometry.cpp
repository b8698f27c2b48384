/*
 * Answers point, ray and reach questions about Bullet's boxes, spheres and capsules by direct
 * formulas, and finds the parts of compound shapes. Most tests carry the query into the shape's
 * own space, where the shape is centred on zero and lined up with the axes. The Enter helpers find
 * where a segment first crosses a surface: RayEntersShape runs them on the shape itself,
 * SegmentReachesShape on one grown by the reach. DownRayPassesBy stays in world space and only
 * rules out shapes that a vertical ray clearly misses. Fractions run from 0 at the segment's start
 * to 1 at its end.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>

namespace engine {

// A point on the surface counts as inside. For other shape types the answer is false without a
// test.
bool ShapeContainsPoint(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& point) {
  const btVector3 p = shapeToWorld.invXform(point);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return btFabs(p.x()) <= half.x() && btFabs(p.y()) <= half.y() && btFabs(p.z()) <= half.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return p.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      const btScalar half = capsule.getHalfHeight();
      btVector3 nearest(0, 0, 0);
      // The nearest point on the capsule's core line decides. With half height 1 and radius 0.5
      // along Y, (0.3, 1.3, 0) is nearest to (0, 1, 0); its squared distance 0.18 is below 0.25,
      // so it is inside.
      nearest[axis] = std::clamp(p[axis], -half, half);
      const btScalar r = capsule.getRadius();
      return (p - nearest).length2() <= r * r;
    }
    default:
      return false;
  }
}

namespace {

// Entry of the local segment p + t·d (t in [0, 1]) into a sphere at `centre`.
bool EnterSphere(const btVector3& p, const btVector3& d, const btVector3& centre, btScalar r, btScalar& t,
                 btVector3& normal) {
  const btVector3 m = p - centre;
  const btScalar c = m.length2() - r * r;
  // A start inside the sphere or on it is no entry.
  if (c <= 0) return false;
  const btScalar a = d.length2();
  const btScalar b = m.dot(d);
  if (b >= 0 || a <= 0) return false;  // heading away
  // Solves a·t² + 2b·t + c = 0, where b being half the usual term removes the factors 4 and 2.
  // From (-3, 0, 0) along (4, 0, 0) to a unit sphere at zero: a = 16, b = -12, c = 8, the root is
  // 4 and t = 0.5.
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - btSqrt(disc)) / a;
  if (t < 0 || t > 1) return false;
  // The hit lies exactly r from the centre, so dividing by r gives unit length without a square
  // root.
  normal = (m + d * t) / r;
  return true;
}

// Treats the box as three pairs of planes. The segment is inside once it has entered all three and
// until it leaves the first, so the latest entry and the earliest exit decide. For half size 1,
// from (-3, 0, 0) along (4, 0, 0), X gives 0.5 to 1: entry at 0.5 with normal (-1, 0, 0).
bool EnterBox(const btVector3& p, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // Running parallel to this pair of planes, the segment stays between them or outside for its
    // whole length, and dividing by d[i] would fail.
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (btFabs(p[i]) > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - p[i]) / d[i];
    btScalar t1 = (half[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // On an exact tie, at an edge or corner, the earlier axis keeps the normal.
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // No axis is set when the segment has no length, as each one was then skipped as parallel.
  if (enterAxis < 0 || enter < 0 || enter > 1) return false;  // starts inside, or too short
  t = enter;
  normal.setZero();
  // The normal points against the direction of travel.
  normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
  return true;
}

bool EnterCapsule(const btVector3& p, const btVector3& d, int axis, btScalar halfHeight, btScalar r, btScalar& t,
                  btVector3& normal) {
  // A capsule is the union of its side cylinder and two end spheres; from
  // outside, the segment enters it where it first enters one of them.
  btVector3 axisPoint(0, 0, 0);
  axisPoint[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
  // EnterSphere only turns down starts inside its own sphere, so without this a segment starting
  // in the middle of the capsule could report an end sphere as an entry.
  if ((p - axisPoint).length2() <= r * r) return false;
  bool found = false;
  btVector3 end(0, 0, 0);
  for (const btScalar side : {halfHeight, -halfHeight}) {
    end[axis] = side;
    btScalar ts = 0;
    btVector3 ns;
    if (EnterSphere(p, d, end, r, ts, ns) && (!found || ts < t)) {
      found = true;
      t = ts;
      normal = ns;
    }
  }
  btVector3 pr = p;
  btVector3 dr = d;
  // With the part along the axis removed, the side becomes a circle in a plane and the sphere's
  // formula applies.
  pr[axis] = 0;
  dr[axis] = 0;
  const btScalar a = dr.length2();
  const btScalar b = pr.dot(dr);
  const btScalar c = pr.length2() - r * r;
  // a is 0 when the segment runs along the axis, which would divide by zero; with c at or below 0
  // the start is within the endless cylinder, so only an end sphere can be entered.
  if (a > 0 && c > 0 && b < 0) {
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar tc = (-b - btSqrt(disc)) / a;
      const btScalar along = p[axis] + d[axis] * tc;
      // The formula knows no ends, so a crossing beyond the half height is dropped and left to the
      // spheres.
      if (tc >= 0 && tc <= 1 && btFabs(along) <= halfHeight && (!found || tc < t)) {
        found = true;
        t = tc;
        normal = (pr + dr * tc) / r;
      }
    }
  }
  return found;
}

}  // namespace

// True means the ray straight down from `from` to the height `bottom` surely misses the shape.
// False promises no hit, only that the exact test is needed.
bool DownRayPassesBy(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& from,
                     btScalar bottom) {
  const int type = shape.getShapeType();
  // The type has to be checked before the cast below, which is valid only for these shapes.
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
  // All three keep their scaling and margin in the common base: read
  // without a virtual call, as this runs for most objects a ray meets.
  const auto& convex = static_cast<const btConvexInternalShape&>(shape);
  const btVector3& scaling = convex.getLocalScalingNV();
  if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return false;
  const btMatrix3x3& basis = shapeToWorld.getBasis();
  btVector3 bounds;  // half the size of the shape's world bounds
  switch (type) {
    case BOX_SHAPE_PROXYTYPE: {
      const btScalar margin = convex.getMarginNV();
      const btVector3 half =
          static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
      // The absolute values of a basis row add up what each box axis contributes to that world
      // axis. A box of half size 1 turned 45° about Y reaches about 1.41 along X.
      for (int i = 0; i < 3; ++i) bounds[i] = basis[i].absolute().dot(half);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      bounds.setValue(r, r, r);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 axis = basis.getColumn(capsule.getUpAxis()).absolute();
      const btScalar r = capsule.getRadius();
      // The core line's reach along each world axis plus the radius: lying along X with half
      // height 1 and radius 0.5, this is (1.5, 0.5, 0.5).
      bounds = axis * capsule.getHalfHeight() + btVector3(r, r, r);
      break;
    }
    default:
      return false;
  }
  // The exact test works in the shape's space, a rotation away: a
  // millimetre covers its rounding many times over.
  constexpr btScalar kRounding = 1e-3f;
  bounds += btVector3(kRounding, kRounding, kRounding);
  const btVector3& centre = shapeToWorld.getOrigin();
  // A miss is certain if the ray is beside the bounds in X or Z, if the bounds lie wholly above
  // the start, or if they end below `bottom`.
  return btFabs(from.x() - centre.x()) > bounds.x() || btFabs(from.z() - centre.z()) > bounds.z() ||
         centre.y() - bounds.y() > from.y() || centre.y() + bounds.y() < bottom;
}

// `fraction` has a meaning only when the result is kWithin.
ShapeReachResult SegmentReachesShape(const btCollisionShape& shape, const btTransform& shapeToWorld,
                                     const btVector3& from, const btVector3& to, btScalar reach, btScalar& fraction) {
  const btVector3& scaling = shape.getLocalScaling();
  if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return ShapeReachResult::kUnsupported;
  const btVector3 p = shapeToWorld.invXform(from);
  const btVector3 d = shapeToWorld.invXform(to) - p;
  // The shape grown by `reach`: its inside is within reach, and the
  // segment first comes within reach where it enters it.
  bool inside = false;
  bool enters = false;
  btVector3 normal;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half =
          static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + btVector3(reach, reach, reach);
      inside = btFabs(p.x()) <= half.x() && btFabs(p.y()) <= half.y() && btFabs(p.z()) <= half.z();
      enters = !inside && EnterBox(p, d, half, fraction, normal);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + reach;
      inside = p.length2() <= r * r;
      enters = !inside && EnterSphere(p, d, btVector3(0, 0, 0), r, fraction, normal);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      const btScalar half = capsule.getHalfHeight();
      // Only the radius grows; the core line keeps its length, and the rounded ends move out with
      // the radius.
      const btScalar r = capsule.getRadius() + reach;
      btVector3 nearest(0, 0, 0);
      nearest[axis] = std::clamp(p[axis], -half, half);
      inside = (p - nearest).length2() <= r * r;
      enters = !inside && EnterCapsule(p, d, axis, half, r, fraction, normal);
      break;
    }
    default:
      return ShapeReachResult::kUnsupported;
  }
  // The Enter helpers report nothing for a start inside, so that case is set to the segment's
  // beginning here.
  if (inside) fraction = 0;
  return inside || enters ? ShapeReachResult::kWithin : ShapeReachResult::kApart;
}

// A start inside the shape is a miss. kUnsupported differs from kMiss: the shape was not tested at
// all.
ShapeRayResult RayEntersShape(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& from,
                              const btVector3& to, btScalar& fraction, btVector3& normal) {
  const btVector3& scaling = shape.getLocalScaling();
  if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return ShapeRayResult::kUnsupported;
  const btVector3 p = shapeToWorld.invXform(from);
  // d is the whole segment and not a unit vector, so the t found in local space is also the
  // fraction along the world segment.
  const btVector3 d = shapeToWorld.invXform(to) - p;
  btVector3 local;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = EnterBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), fraction, local);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit =
          EnterSphere(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), fraction, local);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      hit = EnterCapsule(p, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), fraction, local);
      break;
    }
    default:
      return ShapeRayResult::kUnsupported;
  }
  if (!hit) return ShapeRayResult::kMiss;
  // A normal is a direction, so it is only rotated; applying the full transform would add the
  // shape's position to it.
  normal = shapeToWorld.getBasis() * local;
  return ShapeRayResult::kHit;
}

btTransform PartTransform(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // An index outside the compound, such as -1, falls through to the object's own transform.
    if (childIndex >= 0 && childIndex < compound->getNumChildShapes()) {
      // The child's transform is relative to the compound, so the object's comes first in the
      // product.
      return object.getWorldTransform() * compound->getChildTransform(childIndex);
    }
  }
  return object.getWorldTransform();
}

const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Unlike PartTransform, a bad index in a compound gives null here, so callers must check. For
    // a plain shape the index is ignored.
    return childIndex >= 0 && childIndex < compound->getNumChildShapes() ? compound->getChildShape(childIndex)
                                                                         : nullptr;
  }
  return shape;
}

}  // namespace engine
