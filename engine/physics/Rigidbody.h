#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,          // newtons, over the next step: dv = F / m * dt
  Acceleration,   // m/s², over the next step: dv = a * dt
  Impulse,        // newton-seconds, at once: dv = J / m
  VelocityChange  // m/s, at once: dv = v
};

// Axis locks, combinable (the values match the content files).
namespace RigidbodyConstraints {
inline constexpr int kNone = 0;
inline constexpr int kFreezePositionX = 2;
inline constexpr int kFreezePositionY = 4;
inline constexpr int kFreezePositionZ = 8;
inline constexpr int kFreezePosition = 14;
inline constexpr int kFreezeRotationX = 16;
inline constexpr int kFreezeRotationY = 32;
inline constexpr int kFreezeRotationZ = 64;
inline constexpr int kFreezeRotation = 112;
inline constexpr int kFreezeAll = 126;
}  // namespace RigidbodyConstraints

// A simulated body of its object. Its colliders (on the object and below
// it) form one compound shape centred on the object's origin; a body with
// a single collider on its own object uses that shape as it is, centred
// where the collider is, which spares Bullet the compound's cost. That is
// the centre of mass of a body free to turn; one that may not turn at all
// keeps its centre of mass at its origin. A body frozen about only some
// axes keeps the compound, turning about its origin. Simulated bodies write their pose back to the
// transform after each step; kinematic ones follow their transform and push
// simulated ones out of the way.
class Rigidbody : public Component {
public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Of the centre of mass.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::kFreezeRotation) != 0; }
  void SetFreezeRotation(bool freeze);
  // Swept collision for fast bodies (bullets, thrown cars).
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool continuous);
  // Per second, as a fraction of the speed (0 = none).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // Bodies that share a group other than 0 never collide with one another:
  // the limbs of one ragdoll, which its joints already hold in shape.
  int selfCollisionGroup() const { return selfCollisionGroup_; }
  void SetSelfCollisionGroup(int group);
  // A group no body has been given yet.
  static int NewSelfCollisionGroup();

  // Below both speeds (m/s, rad/s) for its sleep delay (two seconds unless
  // set), a body counts as at rest; it sleeps once everything touching it
  // is at rest too.
  float sleepLinearThreshold() const { return sleepLinearThreshold_; }
  float sleepAngularThreshold() const { return sleepAngularThreshold_; }
  void SetSleepThresholds(float linear, float angular);
  float sleepDelay() const { return sleepDelay_; }
  void SetSleepDelay(float seconds);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // The body's pose in the simulation (the transform's after a step).
  Vector3 position() const;
  // Where the body turns about and forces act without turning it.
  Vector3 worldCenterOfMass() const;
  Quaternion rotation() const;
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push away from `position` that fades linearly to nothing at
  // `radius`; `upwardsModifier` lifts the point the push comes from.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body during the next step: a kinematic body sweeps there and
  // pushes what is in the way; a simulated one is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // The velocity at the start of the last step (collisions report it).
  Vector3 velocityBeforeStep() const { return velocityBeforeStep_; }
  // Bullet's body, for engine modules that build on it (the vehicles'
  // raycast chassis): null until the world has built it; the component's
  // leaving the world deletes it.
  btRigidBody* bulletBody() const { return body_.get(); }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  friend class Joint;

  void MarkChanged();
  // Wakes the body, from rest on its own too (body_ must exist).
  void Activate();
  // Applies what game code asked for since the last step.
  void ApplyPending();
  void ApplyConstraintFactors();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::vector<Collider*> colliders_;  // compound children, in child order
  bool usesCompound_ = false;
  // From the object's origin to Bullet's body frame, in the object's
  // rotated frame: the single collider's centre, else zero.
  Vector3 centerOffset_{0.0f};

  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 force_{0.0f};
  Vector3 torque_{0.0f};
  Vector3 velocityBeforeStep_{0.0f};
  Vector3 movePosition_{0.0f};
  Quaternion moveRotation_ = kIdentityRotation;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool inWorld_ = false;
  bool builtKinematic_ = false;
  bool dirty_ = false;
  std::uint64_t syncedVersion_ = 0;
  int syncedLayer_ = 0;
  int depth_ = 0;
  int index_ = -1;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints::kNone;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuous_ = false;
  int selfCollisionGroup_ = 0;
  float sleepLinearThreshold_ = 0.8f;
  float sleepAngularThreshold_ = 1.0f;
  float sleepDelay_ = 2.0f;
};

}  // namespace engine
