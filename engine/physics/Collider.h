#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A solid collider on an object with a Rigidbody
// (or below one) becomes part of that body's compound shape; any other
// collider, and every trigger, is a collision object of its own that
// follows its transform.
class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The shape's centre in the object's local space (scaled with it).
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  // The body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const { return body_; }
  // Whether a world point lies inside the shape. Casts that start inside a
  // collider ignore it (ground rays start inside the character's capsule).
  bool ContainsPoint(const Vector3& worldPoint) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Concave shapes (meshes, terrain) never join a dynamic compound.
  virtual bool IsConcave() const { return false; }

protected:
  // The shape for the object's current scale, centred on its own origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) = 0;
  // Where the shape's origin sits relative to center(), before scaling
  // (terrain keeps its corner at the object's origin).
  virtual Vector3 ShapeOrigin() const { return Vector3(0.0f); }
  // Size fields changed: the world rebuilds the shape before the next
  // step or query.
  void MarkChanged();

private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // The collider's pose in world space, centre included.
  void WorldPose(Vector3& position, Quaternion& rotation) const;
  void BuildShape();

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when not part of a compound
  Vector3 builtScale_{1.0f};
  std::uint64_t syncedVersion_ = 0;
  int syncedLayer_ = 0;
  int index_ = -1;  // in the world's collider list
  bool dirty_ = false;
  bool isTrigger_ = false;
  Vector3 center_{0.0f};
};

}  // namespace engine
