#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Whether a world point lies inside a box, sphere or capsule placed at
// `shapeToWorld`; false for every other shape (meshes have no inside).
bool ShapeContainsPoint(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& point);

// The pose of a collision object's part: the child of a compound, or the
// object itself.
btTransform PartTransform(const btCollisionObject& object, int childIndex);
const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex);

}  // namespace engine
