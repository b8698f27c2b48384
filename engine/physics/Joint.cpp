/*
 * Keeps a joint's settings and tells the physics world when they change. Enabling registers the
 * joint, and disabling or destroying it takes it out again. While world_ is null the setters just
 * store their values. Settings that shape the constraint go through MarkChanged; the break limits
 * are stored without it.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Fields.h"
#include "engine/core/NonFinite.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  // This runs before the members are destroyed, so constraint_ still exists while the world lets
  // go of the joint.
  if (world_ != nullptr) world_->Remove(*this);
}

void Joint::MarkChanged() {
  if (world_ != nullptr) world_->Changed(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  if (connectedBody_ == body) return;
  connectedBody_ = body;
  MarkChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  // A refused anchor leaves the old one in place and reports no change.
  if (RefuseNonFinite(gameObject(), "joint anchor", anchor)) return;
  anchor_ = anchor;
  MarkChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  MarkChanged();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  if (RefuseNonFinite(gameObject(), "connected anchor", anchor)) return;
  connectedAnchor_ = anchor;
  MarkChanged();
}

// A NaN limit never compares greater, so the joint would silently hold
// forever; minus infinity would break it at once.
void Joint::SetBreakForce(float force) {
  // kUnbreakable is infinity, so it has to be let through before the finite check, which would
  // refuse it.
  if (force != kUnbreakable && RefuseNonFinite(gameObject(), "break force", force)) return;
  breakForce_ = force;
}

void Joint::SetBreakTorque(float torque) {
  if (torque != kUnbreakable && RefuseNonFinite(gameObject(), "break torque", torque)) return;
  breakTorque_ = torque;
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  MarkChanged();
}

void Joint::Fields(FieldVisitor& v) {
  // The visitor gets references and may write to them, bypassing the setters. Copies taken
  // beforehand show whether anything that needs MarkChanged really changed, so a visit that only
  // reads does not report one.
  const Ref<Rigidbody> connected = connectedBody_;
  const Vector3 anchor = anchor_;
  const Vector3 connectedAnchor = connectedAnchor_;
  const bool automatic = autoConfigureConnectedAnchor_;
  const bool collide = enableCollision_;
  v("connectedBody", connectedBody_);
  v("anchor", anchor_);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  v("connectedAnchor", connectedAnchor_);
  v("breakForce", breakForce_);
  v("breakTorque", breakTorque_);
  v("enableCollision", enableCollision_);
  if (!(connected == connectedBody_) || anchor != anchor_ || connectedAnchor != connectedAnchor_ ||
      automatic != autoConfigureConnectedAnchor_ || collide != enableCollision_) {
    MarkChanged();
  }
}

void Joint::OnEnable() {
  // A broken joint stays out of the world even when its component is enabled again.
  if (!broken_) Runtime::Current().System<PhysicsWorld>().Add(*this);
}

void Joint::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
