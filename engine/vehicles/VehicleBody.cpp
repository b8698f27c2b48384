/*
 * Passes a controller's drive request to the raycast vehicle and keeps that vehicle matched to its
 * rigidbody. Drive stores a cleaned request, which the simulation reads when the physics world
 * steps it. FixedUpdate first makes sure the simulation is built, then times how long the car has
 * lain overturned and may set it upright. LateUpdate moves the wheel visuals to the simulated
 * wheels. Field visits and enabling set setupChanged_, and the rebuild waits for the next
 * FixedUpdate.
 */
#include "engine/vehicles/VehicleBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleSimulation.h"

namespace engine {
namespace {

// Tilted further than this from upright (60°), a car lies on its side.
constexpr float kOverturnedUpY = 0.5f;
// Slower than these it lies still.
constexpr float kStillSpeed = 0.5f;
constexpr float kStillTurnRate = 0.5f;
// Righting looks for the ground from this high above the car's origin,
// and drops the car onto its wheels from just above it.
constexpr float kRightProbeHeight = 3.0f;
// Starting 3 m up, a 10 m ray reaches 7 m below the car's origin.
constexpr float kRightProbeLength = 10.0f;
constexpr float kRightClearance = 0.05f;

// Finiteness is tested first because clamping would let NaN through; an infinite value also
// becomes 0, not the nearer limit.
float Clean(float v, float low, float high) { return IsFinite(v) ? std::clamp(v, low, high) : 0.0f; }

}  // namespace

void WheelSetup::Fields(FieldVisitor& v) {
  v("visual", visual);
  v("connection", connection);
  v("radius", radius);
  v("steered", steered);
  v("powered", powered);
  v("handbrake", handbrake);
}

VehicleBody::VehicleBody() : simulation_(std::make_unique<VehicleSimulation>(*this)) {}

// Defined here, where VehicleSimulation is a complete type, as the unique_ptr needs it to be for
// deletion.
VehicleBody::~VehicleBody() = default;

void VehicleBody::Fields(FieldVisitor& v) {
  v("wheels", wheels);
  v("suspensionRestLength", suspensionRestLength);
  v("suspensionTravel", suspensionTravel);
  v("suspensionStiffness", suspensionStiffness);
  v("compressionDamping", compressionDamping);
  v("reboundDamping", reboundDamping);
  v("grip", grip);
  v("rollInfluence", rollInfluence);
  v("antiRollStiffness", antiRollStiffness);
  v("acceleration", acceleration);
  v("reverseAcceleration", reverseAcceleration);
  v("brakeDeceleration", brakeDeceleration);
  v("handbrakeDeceleration", handbrakeDeceleration);
  v("coastDeceleration", coastDeceleration);
  v("maxSteerAngle", maxSteerAngle);
  v("steerAngleAtSpeed", steerAngleAtSpeed);
  v("steerFadeSpeed", steerFadeSpeed);
  v("steerRate", steerRate);
  v("holdSpeed", holdSpeed);
  v("rightDelay", rightDelay);
  v("autoRight", autoRight);
  // The visitor may have written new values, and the simulation copies its tuning only when built,
  // so any visit asks for a rebuild.
  setupChanged_ = true;
}

Rigidbody* VehicleBody::rigidbody() const { return GetComponent<Rigidbody>(); }

void VehicleBody::Drive(const DriveInput& input) {
  DriveInput clean;
  clean.steer = Clean(input.steer, -1.0f, 1.0f);
  clean.throttle = Clean(input.throttle, 0.0f, 1.0f);
  clean.reverse = Clean(input.reverse, 0.0f, 1.0f);
  clean.brake = Clean(input.brake, 0.0f, 1.0f);
  clean.handbrake = input.handbrake;
  clean.topSpeed = Clean(input.topSpeed, 0.0f, 1000.0f);
  clean.reverseTopSpeed = Clean(input.reverseTopSpeed, 0.0f, 1000.0f);
  input_ = clean;
  if (clean.throttle > 0.0f || clean.reverse > 0.0f) {
    // A parked car asleep would never hear its engine.
    if (Rigidbody* rb = rigidbody(); rb != nullptr && rb->IsSleeping()) rb->WakeUp();
  }
}

float VehicleBody::forwardSpeed() const {
  const Rigidbody* rb = rigidbody();
  return rb != nullptr ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

float VehicleBody::steerAngle() const { return glm::degrees(simulation_->steerRadians()); }

// Blends linearly from maxSteerAngle to steerAngleAtSpeed, the same in reverse. With the defaults,
// 70 km/h is half of steerFadeSpeed, giving 35 + (6 - 35) * 0.5 = 20.5 degrees. The 0.1 floor
// avoids dividing by a zero fade speed.
float VehicleBody::SteerLock(float speed) const {
  const float fade = std::clamp(std::abs(speed) / std::max(steerFadeSpeed / 3.6f, 0.1f), 0.0f, 1.0f);
  return maxSteerAngle + (steerAngleAtSpeed - maxSteerAngle) * fade;
}

int VehicleBody::groundedWheelCount() const { return simulation_->groundedWheelCount(); }

bool VehicleBody::IsWheelGrounded(int wheel) const { return simulation_->IsWheelGrounded(wheel); }

float VehicleBody::WheelRpm(int wheel) const { return simulation_->WheelRpm(wheel); }

bool VehicleBody::isHolding() const { return simulation_->holding(); }

// The y of the up axis is the cosine of the tilt: 1 upright, 0 on its side, -1 on its roof.
bool VehicleBody::isOverturned() const { return transform().up().y < kOverturnedUpY; }

void VehicleBody::OnEnable() { setupChanged_ = true; }

void VehicleBody::OnDisable() { simulation_->Release(); }

bool VehicleBody::EnsureBuilt() {
  Rigidbody* rb = rigidbody();
  // A kinematic body drops the simulation silently; only a missing one is logged, and only once.
  if (rb == nullptr || rb->isKinematic()) {
    if (rb == nullptr && !warnedNoBody_) {
      Log::Error("VehicleBody on '" + gameObject().Path() + "' needs a Rigidbody on the same object");
      warnedNoBody_ = true;
    }
    simulation_->Release();
    return false;
  }
  // The Bullet body may not exist yet, so the world is flushed and the pointer checked again
  // before giving up for this step.
  if (rb->bulletBody() == nullptr) Physics::World().Flush();
  if (rb->bulletBody() == nullptr) {
    simulation_->Release();
    return false;
  }
  // A changed mass also forces a rebuild, since Build works out the suspension force limit from
  // it.
  if (!setupChanged_ && simulation_->BuiltOn(rb->bulletBody(), rb->mass())) return true;
  simulation_->Build(Physics::World(), *rb);
  setupChanged_ = false;
  // Rest rotations are taken only when the wheel count differs. Retaking them on every rebuild
  // would bake the current spin and steering into them.
  if (visualRotations_.size() != wheels.size()) {
    // Each visual keeps the turn it was modelled with; spin and steering
    // come on top of it.
    visualRotations_.clear();
    const Quaternion toCar = glm::inverse(transform().rotation());
    for (const WheelSetup& wheel : wheels) {
      const GameObject* visual = wheel.visual.Get();
      visualRotations_.push_back(visual != nullptr ? toCar * visual->transform().rotation() : kIdentityRotation);
    }
  }
  return simulation_->built();
}

void VehicleBody::FixedUpdate() {
  if (!EnsureBuilt()) return;
  TrackOverturn();
  if (autoRight && CanRight()) Right();
}

void VehicleBody::TrackOverturn() {
  const Rigidbody* rb = rigidbody();
  const bool still = rb->IsSleeping() ||
                     (glm::length(rb->velocity()) < kStillSpeed && glm::length(rb->angularVelocity()) < kStillTurnRate);
  // Any movement, or tipping back upright, restarts the count from zero, so only unbroken rest
  // adds up to rightDelay.
  overturnedSeconds_ = isOverturned() && still ? overturnedSeconds_ + Time::deltaTime() : 0.0f;
}

// Height of the lowest tyre bottom relative to the car's origin, at rest length; 0 without wheels.
// A connection at y 0 with the default 0.3 rest length and 0.35 radius gives -0.65.
float VehicleBody::LowestWheelBottom() const {
  float lowest = 0.0f;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const float bottom = wheels[i].connection.y - suspensionRestLength - wheels[i].radius;
    lowest = i == 0 ? bottom : std::min(lowest, bottom);
  }
  return lowest;
}

bool VehicleBody::Right() {
  Rigidbody* rb = rigidbody();
  if (!CanRight() || rb == nullptr) return false;
  Transform& t = transform();
  Vector3 heading = t.forward();
  heading.y = 0.0f;
  // Standing on its nose or tail: face the way its roof pointed.
  if (glm::length(heading) < 0.1f) heading = Vector3(t.up().x, 0.0f, t.up().z);
  // With no usable horizontal direction left, a fixed heading keeps normalize from dividing by
  // almost zero.
  if (glm::length(heading) < 1e-3f) heading = Vector3(0.0f, 0.0f, 1.0f);
  const Quaternion upright = LookRotation(glm::normalize(heading), Vector3(0.0f, 1.0f, 0.0f));

  Vector3 position = t.position();
  const Vector3 probe = position + Vector3(0.0f, kRightProbeHeight, 0.0f);
  const int count = Physics::RaycastAll(probe, Vector3(0.0f, -1.0f, 0.0f), rightHits_, kRightProbeLength,
                                        Physics::kDefaultRaycastLayers, QueryTriggers::Ignore);
  // The ray starts above the car and can strike its own colliders, so hits on this rigidbody are
  // passed over.
  const auto ground = std::find_if(rightHits_.begin(), rightHits_.begin() + count,
                                   [rb](const RaycastHit& hit) { return hit.rigidbody != rb; });
  if (ground != rightHits_.begin() + count) {
    // With ground at y 2 and a lowest wheel bottom of -0.65, the origin goes to 2 + 0.65 + 0.05 =
    // 2.7.
    position.y = ground->point.y - LowestWheelBottom() + kRightClearance;
  } else {
    position.y += 1.0f;
  }
  t.SetPositionAndRotation(position, upright);
  // Speed left from the crash would otherwise carry over and could tip the car again.
  rb->SetVelocity(Vector3(0.0f));
  rb->SetAngularVelocity(Vector3(0.0f));
  // The car may have fallen asleep where it lay, and must be awake to settle onto its suspension.
  rb->WakeUp();
  // CanRight() now fails until the car has lain still for another full rightDelay, unless that
  // delay is zero.
  overturnedSeconds_ = 0.0f;
  return true;
}

void VehicleBody::LateUpdate() { PlaceWheelVisuals(); }

void VehicleBody::PlaceWheelVisuals() {
  if (!simulation_->built()) return;
  const Transform& car = transform();
  const Quaternion carRotation = car.rotation();
  const Quaternion steer = glm::angleAxis(simulation_->steerRadians(), Vector3(0.0f, 1.0f, 0.0f));
  // The wheel list can change before the next rebuild retakes the rest rotations, so the shorter
  // length bounds the loop.
  const std::size_t count = std::min(wheels.size(), visualRotations_.size());
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* visual = wheels[i].visual.Get();
    if (visual == nullptr) continue;
    const int wheel = static_cast<int>(i);
    const Vector3 centre = wheels[i].connection - Vector3(0.0f, simulation_->SuspensionLength(wheel), 0.0f);
    const Quaternion spin = glm::angleAxis(simulation_->WheelRotation(wheel), Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion turn = wheels[i].steered ? steer * spin : spin;
    // Read right to left: the modelled rotation, then spin about the axle, then steering about the
    // car's up axis, then the car's own rotation. Swapping spin and steer would make a steered
    // wheel wobble as it rolls.
    visual->transform().SetPositionAndRotation(car.TransformPoint(centre), carRotation * turn * visualRotations_[i]);
  }
}

}  // namespace engine
