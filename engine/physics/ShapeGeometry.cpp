#include "engine/physics/ShapeGeometry.h"

#include <algorithm>

namespace engine {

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
      nearest[axis] = std::clamp(p[axis], -half, half);
      const btScalar r = capsule.getRadius();
      return (p - nearest).length2() <= r * r;
    }
    default:
      return false;
  }
}

btTransform PartTransform(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex >= 0 && childIndex < compound->getNumChildShapes()) {
      return object.getWorldTransform() * compound->getChildTransform(childIndex);
    }
  }
  return object.getWorldTransform();
}

const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    return childIndex >= 0 && childIndex < compound->getNumChildShapes() ? compound->getChildShape(childIndex)
                                                                         : nullptr;
  }
  return shape;
}

}  // namespace engine
