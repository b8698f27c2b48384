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

}  // namespace engine
