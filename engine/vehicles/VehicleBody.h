#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;
class VehicleSimulation;

// One wheel of a vehicle: where its suspension meets the chassis, its size
// and what it does. The visual, a child object of the car, is turned and
// steered by the vehicle; the wheel itself is a ray, not a collider.
struct WheelSetup {
  Ref<GameObject> visual;
  Vector3 connection{0.0f};  // object space, at the top of the suspension
  float radius = 0.35f;
  bool steered = false;
  bool powered = false;
  bool handbrake = false;  // locked by the handbrake (the rear wheels)

  void Fields(FieldVisitor& v);
};

// What a controller asks of the vehicle until it asks again.
struct DriveInput {
  float steer = 0.0f;     // -1 full left .. 1 full right
  float throttle = 0.0f;  // 0..1 drive forward
  float reverse = 0.0f;   // 0..1 drive backward
  float brake = 0.0f;     // 0..1 service brake on every wheel
  bool handbrake = false;
  float topSpeed = 40.0f;        // m/s: forward drive fades out towards it
  float reverseTopSpeed = 8.0f;  // m/s
};

// The vehicle core under both car packages: a Bullet raycast vehicle whose
// chassis is the Rigidbody of the same object. Each physics step it casts
// the wheel rays, springs the chassis on its suspension and applies tyre
// forces; controllers only say how hard to steer, drive and brake.
//
// The chassis turns about its body's centre of mass: with the colliders on
// child objects that is the car object's own origin, so a car modelled
// with its origin low (near the axles) does not roll over in hard turns.
// Tyre side forces act at the centre of mass height scaled by
// `rollInfluence`, and an anti-roll bar on each axle pushes the two sides
// towards the same compression; both keep a full-lock turn at top speed
// on its wheels.
//
// Handling the player should not have to fight: steering lock fades with
// speed; a car braked (or left without drive) at walking pace holds still,
// even on a slope, as a parked car does with its handbrake; and one that
// has lain still on its roof or side for `rightDelay` seconds can be set
// back on its wheels with Right().
class VehicleBody : public Component {
public:
  VehicleBody();
  ~VehicleBody() override;

  std::vector<WheelSetup> wheels;
  // Suspension, per wheel.
  float suspensionRestLength = 0.3f;  // metres below the connection
  float suspensionTravel = 0.2f;      // metres either way from rest
  float suspensionStiffness = 35.0f;  // newtons per metre per kilogram of car
  float compressionDamping = 2.5f;    // newton-seconds per metre per kilogram
  float reboundDamping = 3.5f;
  float grip = 1.2f;                // tyre friction coefficient
  float rollInfluence = 0.1f;       // 0: side forces cannot roll the car
  float antiRollStiffness = 20.0f;  // per axle, newtons per metre per kilogram
  // Drive and brakes, as accelerations so they suit any mass.
  float acceleration = 5.0f;  // m/s² at full throttle
  float reverseAcceleration = 3.0f;
  float brakeDeceleration = 9.0f;      // m/s² at full brake (tyres permitting)
  float handbrakeDeceleration = 6.0f;  // m/s² from the wheels it locks
  float coastDeceleration = 0.4f;      // rolling resistance without drive
  // Steering.
  float maxSteerAngle = 35.0f;     // degrees, standing still
  float steerAngleAtSpeed = 6.0f;  // degrees, at steerFadeSpeed and above
  float steerFadeSpeed = 140.0f;   // km/h
  float steerRate = 160.0f;        // degrees per second the wheels turn
  // Parking and righting.
  float holdSpeed = 0.5f;   // m/s: below it a braked car holds still
  float rightDelay = 2.0f;  // seconds lain still before Right()
  bool autoRight = false;   // right itself once it may (traffic)

  void Drive(const DriveInput& input);
  const DriveInput& driveInput() const { return input_; }

  // Signed along the car's forward axis, m/s.
  float forwardSpeed() const;
  // The steered wheels' angle now, degrees (positive to the right).
  float steerAngle() const;
  // How far the wheels turn at full steer at this speed (m/s), degrees.
  float SteerLock(float speed) const;
  int groundedWheelCount() const;
  bool IsWheelGrounded(int wheel) const;
  // Turns per minute of a wheel, positive rolling forward.
  float WheelRpm(int wheel) const;
  // Held still by the parking hold this step.
  bool isHolding() const;
  // Lying on its side or roof (whether or not it has come to rest).
  bool isOverturned() const;
  // How long it has lain still overturned.
  float overturnedSeconds() const { return overturnedSeconds_; }
  bool CanRight() const { return overturnedSeconds_ >= rightDelay; }
  // Sets the car upright on its wheels above the ground where it lies,
  // facing the way it faced. Only once it CanRight(); returns whether it
  // did.
  bool Right();

  Rigidbody* rigidbody() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

private:
  friend class VehicleSimulation;

  // Builds the Bullet vehicle on the current chassis body when needed.
  bool EnsureBuilt();
  void TrackOverturn();
  void PlaceWheelVisuals();
  float LowestWheelBottom() const;

  std::unique_ptr<VehicleSimulation> simulation_;
  DriveInput input_;
  std::vector<Quaternion> visualRotations_;  // each visual's own rest rotation
  std::vector<RaycastHit> rightHits_;
  float overturnedSeconds_ = 0.0f;
  bool setupChanged_ = true;
  bool warnedNoBody_ = false;
};

}  // namespace engine
