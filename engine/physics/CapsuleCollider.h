/*
 * Describes a capsule collider by radius, full height and axis, in local units before the object's
 * scale is applied.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
  // The values also serve as component indices into the scale vector, so they must stay 0, 1 and
  // 2.
  enum Direction { kX = 0, kY = 1, kZ = 2 };

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int direction);
  void Fields(FieldVisitor& v) override;

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;

private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = kY;
};

}  // namespace engine
