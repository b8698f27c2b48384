/*
 * A box collider described by its full edge lengths, one unit each by default, which are scaled
 * when the shape is made.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);
  void Fields(FieldVisitor& v) override;

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;

private:
  Vector3 size_{1.0f};
};

}  // namespace engine
