#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally OnDisable has already left the world; this covers a collider
  // freed without its callbacks (a runtime torn down mid-frame).
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  MarkChanged();
}

void Collider::SetCenter(const Vector3& center) {
  if (RefuseNonFinite(gameObject(), "collider center", center) || center == center_) return;
  center_ = center;
  MarkChanged();
}

void Collider::MarkChanged() {
  if (world_ != nullptr) world_->Changed(*this);
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
  if (shape_ == nullptr) return false;
  Vector3 position;
  Quaternion rotation;
  WorldPose(position, rotation);
  return ShapeContainsPoint(*shape_, ToBullet(position, rotation), ToBullet(worldPoint));
}

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  rotation = t.rotation();
  position = t.position() + rotation * ((center_ + ShapeOrigin()) * t.lossyScale());
}

void Collider::BuildShape() {
  builtScale_ = transform().lossyScale();
  shape_ = MakeShape(glm::abs(builtScale_));
  if (shape_ != nullptr) shape_->setUserPointer(this);
}

void Collider::Fields(FieldVisitor& v) {
  // Fields may be read after the shape was built (scene files fill them in
  // after attaching, the inspector edits them live): rebuild on a change.
  const bool trigger = isTrigger_;
  const Vector3 center = center_;
  v("isTrigger", isTrigger_);
  v("center", center_);
  if (trigger != isTrigger_ || center != center_) MarkChanged();
}

void Collider::OnEnable() { Runtime::Current().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
