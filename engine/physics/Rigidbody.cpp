/*
 * Couples a component's stored settings and motion to a Bullet body that may not exist yet.
 * Setters keep the value in a field, then either write it to Bullet here or call MarkChanged so
 * that the world takes it up. Readers of motion and pose ask Bullet once there is a body, and use
 * the stored fields or the transform before that. Forces gather in force_ and torque_ until
 * ApplyPending hands them over, while impulses and velocity changes act at once. OnEnable joins
 * the world; OnDisable and the destructor leave it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world was given a reference to this object, so it has to let go before the memory does.
  // Null means there is no world to leave.
  if (world_ != nullptr) world_->Remove(*this);
}

// Tells the world that a setting changed which this class does not write to Bullet itself. Without
// a world nothing is lost, as the field already holds the new value.
void Rigidbody::MarkChanged() {
  if (world_ != nullptr) world_->Changed(*this);
}

void Rigidbody::SetMass(float mass) {
  // Zero is refused along with negatives because AddForce divides by mass_. A refused value leaves
  // the old mass in place.
  if (!IsFinite(mass) || mass <= 0.0f) {
    Log::Error("Rigidbody on '" + gameObject().Path() + "': mass must be positive");
    return;
  }
  mass_ = mass;
  MarkChanged();
}

// The simulation changes the speed inside Bullet, so velocity_ is only the value last stored and
// may be out of date once a body exists.
Vector3 Rigidbody::velocity() const { return body_ ? FromBullet(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (RefuseNonFinite(gameObject(), "velocity", v)) return;
  velocity_ = v;
  if (body_ && !isKinematic_) {
    body_->setLinearVelocity(ToBullet(v));
    // Setting zero does not wake a sleeping body, so code that stops a body again and again lets
    // it rest.
    if (v != Vector3(0.0f)) Activate();
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (RefuseNonFinite(gameObject(), "angular velocity", w)) return;
  angularVelocity_ = w;
  if (body_ && !isKinematic_) {
    // The factor is 0 on a frozen axis and 1 on a free one: a spin of (1, 2, 3) with only Y free
    // becomes (0, 2, 0).
    body_->setAngularVelocity(ToBullet(w) * body_->getAngularFactor());
    if (w != Vector3(0.0f)) Activate();
  }
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  MarkChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // Keep the motion across the switch: a body released from animation
  // falls from where it was, at the speed it had.
  velocity_ = velocity();
  // Both reads must come before MarkChanged, as the getters take their values from the Bullet body
  // as it is now.
  angularVelocity_ = angularVelocity();
  isKinematic_ = kinematic;
  MarkChanged();
}

void Rigidbody::SetConstraints(int constraints) {
  // The old rotation bits are kept here because the next line overwrites them and the last test
  // needs both.
  const int turning = constraints_ & RigidbodyConstraints::kFreezeRotation;
  // Bits outside the six axis locks are dropped: 17 becomes 16.
  constraints_ = constraints & RigidbodyConstraints::kFreezeAll;
  ApplyConstraintFactors();
  // Whether the body may turn decides where its centre of mass is.
  if ((constraints_ & RigidbodyConstraints::kFreezeRotation) != turning) MarkChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Only the three rotation bits change. With constraints 18, unfreezing leaves 2, the X position
  // lock; freezing gives 114.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::kFreezeRotation
                        : constraints_ & ~RigidbodyConstraints::kFreezeRotation);
}

// Turns each lock bit into a factor of 0 or 1 for its axis; constraints of 80 give an angular
// factor of (0, 1, 0). Factors scale what later forces do, not the speed a body already has, so
// both velocities are multiplied by them here as well. Otherwise a body locked in motion would
// keep drifting.
void Rigidbody::ApplyConstraintFactors() {
  if (!body_) return;
  using namespace RigidbodyConstraints;
  const int c = constraints_;
  auto free = [c](int bit) { return (c & bit) != 0 ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
  body_->setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
  // Bullet adds the gyroscopic term without the angular factor, which lets
  // a frozen axis creep.
  const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  // One frozen rotation axis is enough to switch the term off for the whole body. The other flags
  // are kept as they are.
  body_->setFlags((c & kFreezeRotation) != 0 ? body_->getFlags() & ~gyroscopic : body_->getFlags() | gyroscopic);
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
}

void Rigidbody::SetContinuousCollision(bool continuous) {
  if (continuous == continuous_) return;
  continuous_ = continuous;
  MarkChanged();
}

void Rigidbody::SetSelfCollisionGroup(int group) {
  if (group == selfCollisionGroup_) return;
  selfCollisionGroup_ = group;
  MarkChanged();  // its pairs are looked at again
}

int Rigidbody::NewSelfCollisionGroup() {
  static int last = 0;
  // Counting up before returning makes the first group 1, so 0 stays free to mean no group.
  return ++last;
}

void Rigidbody::SetDrag(float drag) {
  if (RefuseNonFinite(gameObject(), "drag", drag)) return;
  // A negative drag is raised to 0 instead of being refused, as it would speed the body up.
  drag_ = std::max(0.0f, drag);
  MarkChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (RefuseNonFinite(gameObject(), "angular drag", drag)) return;
  angularDrag_ = std::max(0.0f, drag);
  MarkChanged();
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  // The pair is taken or refused as a whole, so one bad number never leaves half of it changed.
  // Zero is allowed.
  if (!IsFinite(linear) || !IsFinite(angular) || linear < 0.0f || angular < 0.0f) {
    Log::Error("Rigidbody on '" + gameObject().Path() + "': sleep thresholds must be zero or more");
    return;
  }
  sleepLinearThreshold_ = linear;
  sleepAngularThreshold_ = angular;
  if (body_) body_->setSleepingThresholds(linear, angular);
}

void Rigidbody::SetSleepDelay(float seconds) {
  if (!IsFinite(seconds) || seconds <= 0.0f) {
    Log::Error("Rigidbody on '" + gameObject().Path() + "': the sleep delay must be above zero seconds");
    return;
  }
  sleepDelay_ = seconds;
}

// A body that is not built yet, or is kinematic, never counts as sleeping.
bool Rigidbody::IsSleeping() const { return body_ != nullptr && !isKinematic_ && !body_->isActive(); }

void Rigidbody::Sleep() {
  if (body_ && !isKinematic_) {
    // The speeds are cleared first so that the body does not carry on with its old motion when
    // something wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (!body_) return;
  Activate();
  // The forced call also activates a kinematic body, which Bullet's plain activate() passes over.
  body_->activate(true);
}

void Rigidbody::Activate() {
  // Having a world is not enough: until the body is in the simulation, only its own Bullet state
  // is set.
  if (world_ != nullptr && inWorld_) {
    world_->Wake(*body_);
  } else {
    body_->activate();
  }
}

Vector3 Rigidbody::position() const {
  // Bullet's frame may sit at the collider's centre, so the offset is taken out again. Unrotated,
  // with an offset of (0, 1, 0) and Bullet's origin at (0, 3, 0), the object is at (0, 2, 0).
  return body_ ? FromBullet(ObjectPoseOf(body_->getWorldTransform(), centerOffset_).getOrigin())
               : transform().position();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // A body that cannot turn at all moves as one point wherever a force
  // acts on it; its centre is where game code places it, whatever frame
  // Bullet keeps it in.
  if (!body_ || (constraints_ & RigidbodyConstraints::kFreezeRotation) == RigidbodyConstraints::kFreezeRotation) {
    return position();
  }
  return FromBullet(body_->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  return body_ ? FromBullet(body_->getWorldTransform().getRotation()) : transform().rotation();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Adds the speed due to turning, spin × arm. A body spinning at (0, 2, 0) moves a point 1 m
  // along X from its centre at (0, 0, -2).
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (RefuseNonFinite(gameObject(), "force", force) || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // ApplyPending deals in newtons, so the mass is multiplied in: 3 m/s² on 2 kg adds 6 N.
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      // SetVelocity does not apply the linear factor, so it is done here. An impulse of (6, 6, 0)
      // on 2 kg with Y frozen adds (3, 0, 0).
      SetVelocity(velocity() + force / mass_ * (body_ ? FromBullet(body_->getLinearFactor()) : Vector3(1.0f)));
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force * (body_ ? FromBullet(body_->getLinearFactor()) : Vector3(1.0f)));
      break;
  }
  // A gathered force moves nothing while the body sleeps, so it is woken now.
  if (body_) Activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (RefuseNonFinite(gameObject(), "torque", torque) || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    // Acts at once and not through torque_, which would need the inertia. Without a world the step
    // counts as 0.02 s, so 5 rad/s² adds 0.1 rad/s.
    case ForceMode::Acceleration:
      // An angular acceleration over one step is a velocity change of a*dt.
      SetAngularVelocity(angularVelocity() + torque * (world_ ? world_->fixedStep() : 0.02f));
      break;
    // Without a body, a mass of 5 gives an inertia of 2, and a torque impulse of 4 adds 2 rad/s.
    case ForceMode::Impulse:
      if (body_) {
        Activate();  // a resting body has no inertia to take the impulse
        body_->applyTorqueImpulse(ToBullet(torque));
      } else {
        // Before the body exists its inertia is unknown; treat it as a
        // unit sphere of this mass.
        SetAngularVelocity(angularVelocity() + torque / (0.4f * mass_));
      }
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
  if (body_) Activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (RefuseNonFinite(gameObject(), "force or position", force, position) || isKinematic_) return;
  AddForce(force, mode);
  // A force whose line runs through the centre of mass has a zero cross product and does not turn
  // the body.
  AddTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (RefuseNonFinite(gameObject(), "explosion", force, position, radius, upwardsModifier) || isKinematic_) return;
  const Vector3 from = position - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 away = this->position() - from;
  const float distance = glm::length(away);
  // A radius of zero or less means no limit and no fading.
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 100 pushes with 60.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // At the centre of the blast there is no direction to normalize, so the push goes straight up.
  away = distance > 1e-5f ? away / distance : Vector3(0.0f, 1.0f, 0.0f);
  AddForce(away * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (RefuseNonFinite(gameObject(), "position", position)) return;
  movePosition_ = position;
  // The flag tells a move to the world's origin from no move at all. A second call replaces the
  // first target.
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (RefuseNonFinite(gameObject(), "rotation", rotation)) return;
  moveRotation_ = NormalizedRotation(rotation);
  hasMoveRotation_ = true;
}

void Rigidbody::ApplyPending() {
  // Returning before the clearing lets forces added before the body exists wait for it.
  if (!body_) return;
  if (force_ != Vector3(0.0f)) body_->applyCentralForce(ToBullet(force_));
  if (torque_ != Vector3(0.0f)) body_->applyTorque(ToBullet(torque_));
  // Cleared once handed over, or the same push would be applied again at the next call.
  force_ = Vector3(0.0f);
  torque_ = Vector3(0.0f);
}

// Keeps a copy of each value, lets the visitor read or write the fields, then compares. A visitor
// that only reads them changes nothing further.
void Rigidbody::Fields(FieldVisitor& v) {
  // Fields may be read after the body was built: apply what changed.
  const float mass = mass_;
  const float drag = drag_;
  const float angularDrag = angularDrag_;
  const bool useGravity = useGravity_;
  const bool kinematic = isKinematic_;
  const int constraints = constraints_;
  const bool continuous = continuous_;
  const float sleepLinear = sleepLinearThreshold_;
  const float sleepAngular = sleepAngularThreshold_;
  const float sleepDelay = sleepDelay_;
  const Vector3 velocity = velocity_;
  const Vector3 angularVelocity = angularVelocity_;
  v("mass", mass_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("useGravity", useGravity_);
  v("isKinematic", isKinematic_);
  v("constraints", constraints_);
  v("continuousCollision", continuous_);
  v("sleepLinearThreshold", sleepLinearThreshold_);
  v("sleepAngularThreshold", sleepAngularThreshold_);
  v("sleepDelay", sleepDelay_);
  v("velocity", velocity_);
  v("angularVelocity", angularVelocity_);
  if (mass != mass_ || drag != drag_ || angularDrag != angularDrag_ || useGravity != useGravity_ ||
      kinematic != isKinematic_ || continuous != continuous_) {
    MarkChanged();
  }
  if (sleepLinear != sleepLinearThreshold_ || sleepAngular != sleepAngularThreshold_) {
    const float linear = sleepLinearThreshold_;
    const float angular = sleepAngularThreshold_;
    // The old pair goes back first, so that if the setter refuses the new one the last good values
    // remain.
    sleepLinearThreshold_ = sleepLinear;
    sleepAngularThreshold_ = sleepAngular;
    SetSleepThresholds(linear, angular);
  }
  if (sleepDelay != sleepDelay_) {
    const float read = sleepDelay_;
    sleepDelay_ = sleepDelay;
    SetSleepDelay(read);
  }
  if (constraints != constraints_) {
    const int read = constraints_;
    // SetConstraints finds a change in the rotation locks by comparing with the old value. Left at
    // the new one, a switch from 0 to 112 would look like no change and skip MarkChanged.
    constraints_ = constraints;
    SetConstraints(read);
  }
  // Velocities come after the constraints, so that the spin is cut by the new angular factor.
  if (velocity != velocity_) SetVelocity(velocity_);
  if (angularVelocity != angularVelocity_) SetAngularVelocity(angularVelocity_);
}

void Rigidbody::OnEnable() { Runtime::Current().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
