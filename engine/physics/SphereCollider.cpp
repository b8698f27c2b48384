/*
 * Keeps one radius and builds a Bullet sphere from it; a new radius, set directly or through a
 * field visitor, marks the collider changed.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (RefuseNonFinite(gameObject(), "sphere radius", radius) || radius == radius_) return;
  radius_ = std::abs(radius);
  MarkChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  // A visitor may write radius_ or only read it, so comparing with the old value avoids needless
  // change marks.
  const float radius = radius_;
  v("radius", radius_);
  if (radius != radius_) MarkChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) {
  // A sphere stays round: the largest scale axis decides its size.
  return std::make_unique<btSphereShape>(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
