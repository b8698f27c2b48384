#include "engine/vehicles/VehicleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleBody.h"
#include "engine/vehicles/WheelRaycaster.h"

namespace engine {
namespace {

constexpr btScalar kGravity = 9.81f;
constexpr btScalar kTwoPi = 6.2831853f;
// A wheel's load can reach several times its share of the car's weight
// on a hard landing; beyond this much the spring gives no more.
constexpr btScalar kMaxLoadInWeights = 2.5f;
// Wheels this close along the car share an axle (an anti-roll bar).
constexpr float kAxleTolerance = 0.3f;

btScalar Radians(float degrees) { return degrees * (SIMD_PI / 180.0f); }

// How much of the drive is left `room` m/s below a top speed: it fades
// out over the last tenth so the car settles at the limit.
btScalar DriveFade(btScalar room, btScalar topSpeed) {
  const btScalar band = std::max(0.1f * topSpeed, 0.5f);
  return std::clamp(room / band, btScalar(0), btScalar(1));
}

}  // namespace

VehicleSimulation::VehicleSimulation(VehicleBody& owner) : owner_(owner) {}

VehicleSimulation::~VehicleSimulation() { Release(); }

void VehicleSimulation::Build(PhysicsWorld& world, Rigidbody& rigidbody) {
  Release();
  btRigidBody* body = rigidbody.bulletBody();
  if (body == nullptr) return;
  world_ = &world;
  chassis_ = body;
  rigidbody_ = &rigidbody;
  builtMass_ = rigidbody.mass();
  raycaster_ = std::make_unique<WheelRaycaster>(world, *body);

  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = owner_.suspensionStiffness;
  tuning.m_suspensionCompression = owner_.compressionDamping;
  tuning.m_suspensionDamping = owner_.reboundDamping;
  tuning.m_maxSuspensionTravelCm = owner_.suspensionTravel * 100.0f;
  tuning.m_frictionSlip = owner_.grip;
  const std::size_t count = owner_.wheels.size();
  tuning.m_maxSuspensionForce =
      kMaxLoadInWeights * rigidbody.mass() * kGravity / static_cast<btScalar>(std::max<std::size_t>(count, 1));
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);

  // Bullet places wheels in the body's frame, which sits at the centre of
  // mass; the wheels are given in the object's.
  const Quaternion rotation = rigidbody.rotation();
  const Vector3 centerOffset = glm::inverse(rotation) * (rigidbody.worldCenterOfMass() - rigidbody.position());
  const Vector3 scale = rigidbody.transform().lossyScale();
  roles_.clear();
  for (const WheelSetup& wheel : owner_.wheels) {
    const Vector3 connection = wheel.connection * scale - centerOffset;
    btWheelInfo& info = vehicle_->addWheel(ToBullet(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           owner_.suspensionRestLength, wheel.radius, tuning, wheel.steered);
    info.m_rollInfluence = owner_.rollInfluence;
    roles_.push_back({wheel.steered, wheel.powered, wheel.handbrake});
  }
  axleMates_.assign(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& a = owner_.wheels[i].connection;
    float nearest = kAxleTolerance;
    for (std::size_t j = 0; j < count; ++j) {
      const Vector3& b = owner_.wheels[j].connection;
      const float apart = std::abs(a.z - b.z);
      if (j != i && a.x * b.x < 0.0f && apart < nearest) {
        nearest = apart;
        axleMates_[i] = static_cast<int>(j);
      }
    }
  }
  vehicle_->resetSuspension();
  steer_ = 0;
  world.bullet().addAction(this);
  inWorld_ = true;
}

void VehicleSimulation::Release() {
  if (inWorld_) world_->bullet().removeAction(this);
  inWorld_ = false;
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  world_ = nullptr;
  rigidbody_.Reset();
  holding_ = false;
}

Rigidbody* VehicleSimulation::LiveChassis() const {
  Rigidbody* rb = rigidbody_.Get();
  if (rb == nullptr || vehicle_ == nullptr || owner_.IsDestroyed() || rb->bulletBody() != chassis_) return nullptr;
  return chassis_->getBroadphaseHandle() != nullptr ? rb : nullptr;
}

int VehicleSimulation::groundedWheelCount() const {
  if (!vehicle_) return 0;
  int grounded = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) grounded += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return grounded;
}

bool VehicleSimulation::IsWheelGrounded(int wheel) const {
  return vehicle_ && wheel >= 0 && wheel < vehicle_->getNumWheels() &&
         vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float VehicleSimulation::WheelRpm(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels() || !(lastStep_ > 0)) return 0.0f;
  return vehicle_->getWheelInfo(wheel).m_deltaRotation / lastStep_ * 60.0f / kTwoPi;
}

float VehicleSimulation::SuspensionLength(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return owner_.suspensionRestLength;
  return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_suspensionLength;
}

float VehicleSimulation::WheelRotation(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return 0.0f;
  return vehicle_->getWheelInfo(wheel).m_rotation;
}

void VehicleSimulation::updateAction(btCollisionWorld* /*world*/, btScalar dt) {
  Rigidbody* rb = LiveChassis();
  // A sleeping car neither moves nor needs its wheel rays.
  if (rb == nullptr || !chassis_->isActive() || !(dt > 0)) return;
  lastStep_ = dt;
  const btScalar mass = rb->mass();
  ApplyDrive(mass, dt);
  vehicle_->updateVehicle(dt);
  ApplyAntiRoll(mass, dt);
  if (holding_) HoldOnSlope(mass, dt);
}

void VehicleSimulation::ApplyDrive(btScalar mass, btScalar dt) {
  const DriveInput& in = owner_.driveInput();
  const btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
  const btScalar speed = chassis_->getLinearVelocity().dot(forward);

  steer_ = MoveTowards(steer_, in.steer * Radians(owner_.SteerLock(speed)), Radians(owner_.steerRate) * dt);

  int powered = 0;
  int handbraked = 0;
  for (const WheelRole& role : roles_) {
    powered += role.powered;
    handbraked += role.handbrake;
  }
  btScalar engine = 0;
  if (in.throttle > 0 && powered > 0) {
    engine = in.throttle * mass * owner_.acceleration * DriveFade(in.topSpeed - speed, in.topSpeed) / powered;
  } else if (in.reverse > 0 && powered > 0) {
    engine = -in.reverse * mass * owner_.reverseAcceleration *
             DriveFade(in.reverseTopSpeed + speed, in.reverseTopSpeed) / powered;
  }
  holding_ = engine == 0 && std::abs(speed) < owner_.holdSpeed;

  const btScalar wheels = static_cast<btScalar>(std::max<std::size_t>(roles_.size(), 1));
  const btScalar fullBrake = mass * owner_.brakeDeceleration / wheels;
  const btScalar service = in.brake * fullBrake;
  const btScalar coast = engine == 0 ? mass * owner_.coastDeceleration / wheels : 0;
  const btScalar hand = handbraked > 0 ? mass * owner_.handbrakeDeceleration / handbraked : 0;
  for (int i = 0; i < static_cast<int>(roles_.size()); ++i) {
    const WheelRole& role = roles_[static_cast<std::size_t>(i)];
    const bool locked = in.handbrake && role.handbrake;
    const btScalar drive = role.powered && !locked ? engine : 0;
    btScalar brake = drive != 0 ? 0 : std::max(service, coast);
    if (locked) brake = std::max(brake, hand);
    if (holding_) brake = std::max(brake, fullBrake);
    vehicle_->applyEngineForce(drive, i);
    // Bullet's brake is the most impulse the wheel may take in one step.
    vehicle_->setBrake(brake * dt, i);
    if (role.steered) vehicle_->setSteeringValue(steer_, i);
  }
}

void VehicleSimulation::ApplyAntiRoll(btScalar mass, btScalar dt) {
  const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
  const btVector3& centre = chassis_->getWorldTransform().getOrigin();
  const btScalar rest = owner_.suspensionRestLength;
  auto compression = [&](const btWheelInfo& w) {
    return w.m_raycastInfo.m_isInContact ? rest - w.m_raycastInfo.m_suspensionLength : btScalar(0);
  };
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const int j = axleMates_[static_cast<std::size_t>(i)];
    if (j <= i) continue;  // each axle once
    const btWheelInfo& a = vehicle_->getWheelInfo(i);
    const btWheelInfo& b = vehicle_->getWheelInfo(j);
    // The more compressed side is pushed up, the other down: the bar
    // resists the body's roll, not its weight.
    const btScalar impulse = owner_.antiRollStiffness * mass * (compression(a) - compression(b)) * dt;
    if (impulse == 0) continue;
    if (a.m_raycastInfo.m_isInContact) chassis_->applyImpulse(up * impulse, a.m_raycastInfo.m_hardPointWS - centre);
    if (b.m_raycastInfo.m_isInContact) chassis_->applyImpulse(-up * impulse, b.m_raycastInfo.m_hardPointWS - centre);
  }
}

void VehicleSimulation::HoldOnSlope(btScalar mass, btScalar dt) {
  // Bullet's brakes only cancel the speed the car already has, after
  // gravity has moved it for the step: on a slope a braked car would creep
  // down by a step's worth of gravity every step. Static tyre friction
  // takes the slope's pull before the next step instead, as far as grip
  // allows.
  btVector3 normal(0, 0, 0);
  int grounded = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
    if (!ray.m_isInContact) continue;
    normal += ray.m_contactNormalWS;
    ++grounded;
  }
  if (grounded < 2 || normal.length2() < SIMD_EPSILON) return;
  normal.normalize();
  const btVector3 gravity = chassis_->getGravity();
  const btScalar pressing = -gravity.dot(normal);
  if (pressing <= 0) return;
  btVector3 pull = gravity + normal * pressing;
  const btScalar limit = owner_.grip * pressing;
  if (pull.length() > limit) pull *= limit / pull.length();
  chassis_->applyCentralImpulse(-pull * mass * dt);
}

}  // namespace engine
