/*
 * Stores a box's full size and builds a Bullet box from it and the object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  if (RefuseNonFinite(gameObject(), "box size", size) || size == size_) return;
  size_ = glm::abs(size);
  MarkChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  // The visitor may write size_ directly, past SetSize's checks, so the old value is kept to spot
  // an edit.
  const Vector3 size = size_;
  v("size", size_);
  if (size != size_) MarkChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) {
  // Bullet takes half extents: size (2, 4, 6) at scale 1 gives (1, 2, 3).
  return std::make_unique<btBoxShape>(ToBullet(glm::abs(size_) * scale * 0.5f));
}

}  // namespace engine
