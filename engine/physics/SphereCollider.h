/*
 * A collider shaped as a ball, half a unit in radius until set, sized by scale when its shape is
 * made.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  void Fields(FieldVisitor& v) override;

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;

private:
  float radius_ = 0.5f;
};

}  // namespace engine
