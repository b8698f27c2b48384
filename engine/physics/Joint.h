#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class PhysicsWorld;

// Base of the joints: ties this object's Rigidbody to `connectedBody` (or
// to the world when that is empty). A joint whose force or torque exceeds
// its break limit during a step breaks: its component is destroyed.
class Joint : public Component {
public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // Where the joint sits, in this object's local space.
  const Vector3& anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // When set, the connected anchor is taken from the bodies' poses at the
  // moment the joint is built.
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // In the connected body's local space (world space without one).
  const Vector3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  // The limits take finite values or kUnbreakable, the default.
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  bool isBroken() const { return broken_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

protected:
  struct Frames {
    Vector3 anchorA{0.0f};                     // in body A's space
    Vector3 anchorB{0.0f};                     // in body B's space (world without B)
    Quaternion rotationB = kIdentityRotation;  // A's frame seen from B, as built
  };
  // The constraint between the two Bullet bodies (b may be the world's
  // fixed body), given the anchor frames computed by the base.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                            const Frames& frames) = 0;
  void MarkChanged();

private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  std::unique_ptr<btJointFeedback> feedback_;
  Rigidbody* builtA_ = nullptr;
  Rigidbody* builtB_ = nullptr;
  int index_ = -1;
  bool dirty_ = false;
  bool broken_ = false;

  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0.0f};
  Vector3 connectedAnchor_{0.0f};
  float breakForce_ = kUnbreakable;
  float breakTorque_ = kUnbreakable;
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
};

}  // namespace engine
