#pragma once

// Conversions between the engine's math types and Bullet's. Kept out of the
// public headers so that game code never sees Bullet.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vector3& p, const Quaternion& q) { return btTransform(ToBullet(q), ToBullet(p)); }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform PoseOf(const Transform& t) { return ToBullet(t.position(), t.rotation()); }
// A body's frame sits `offset` from its object's origin, in the object's
// rotated frame (a Rigidbody's centre offset): from one pose to the other.
inline btTransform OffsetPose(const btTransform& objectPose, const Vector3& offset) {
  return btTransform(objectPose.getBasis(), objectPose(ToBullet(offset)));
}
inline btTransform ObjectPoseOf(const btTransform& bodyPose, const Vector3& offset) {
  return btTransform(bodyPose.getBasis(), bodyPose.getOrigin() - bodyPose.getBasis() * ToBullet(offset));
}

}  // namespace engine
