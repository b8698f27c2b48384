/*
 * Keeps a capsule's measures and axis and builds the matching Bullet capsule for the object's
 * scale. A setter or field edit that changes a value marks the collider, and the shape is made
 * anew later.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (RefuseNonFinite(gameObject(), "capsule radius", radius) || radius == radius_) return;
  radius_ = std::abs(radius);
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (RefuseNonFinite(gameObject(), "capsule height", height) || height == height_) return;
  height_ = std::abs(height);
  MarkChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // A direction outside 0 to 2 is ignored and the old one stays.
  if (direction < kX || direction > kZ || direction == direction_) return;
  direction_ = direction;
  MarkChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  const float radius = radius_;
  const float height = height_;
  const int direction = direction_;
  v("radius", radius_);
  v("height", height_);
  v("direction", direction_);
  if (radius != radius_ || height != height_ || direction != direction_) MarkChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) {
  // Fields can store any integer, and this one indexes scale below, so 7 is taken as kZ.
  const int axis = std::clamp(direction_, static_cast<int>(kX), static_cast<int>(kZ));
  const float along = scale[axis];
  // The cross-section must stay round, so the larger of the two other scales wins: for kY these
  // are z and x.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = std::abs(radius_) * across;
  // A capsule shorter than its two caps is a sphere.
  const float between = std::max(0.0f, std::abs(height_) * along - 2.0f * radius);
  // Bullet's height runs between the cap centres: radius 0.5 and height 2 at scale 1 leave 1.
  switch (axis) {
    case kX:
      return std::make_unique<btCapsuleShapeX>(radius, between);
    case kZ:
      return std::make_unique<btCapsuleShapeZ>(radius, between);
    default:
      return std::make_unique<btCapsuleShape>(radius, between);
  }
}

}  // namespace engine
