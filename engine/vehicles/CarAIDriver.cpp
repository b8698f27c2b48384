#include "engine/vehicles/CarAIDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleBody.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {
namespace {

// Steps between two looks for obstacles (0.1 s at the fixed step).
constexpr std::uint32_t kStepsBetweenLooks = 5;
// The rays leave from this high above the car's origin.
constexpr float kRayHeight = 0.5f;
// What faces up this much is road, not an obstacle.
constexpr float kRoadNormalY = 0.7f;
constexpr float kWideRayDegrees = 20.0f;
constexpr float kSideRayDegrees = 60.0f;
// Steer away this hard from a wide-ray (side-ray) obstacle at no distance.
constexpr float kWideAvoidSteer = 0.6f;
constexpr float kSideAvoidSteer = 0.35f;
// Stop this far short of what is straight ahead, metres.
constexpr float kStopGap = 1.0f;
// The share of the car's full braking an AI driver plans with.
constexpr float kPlannedBrakeShare = 0.6f;
// The front bumper's reach beyond the front wheels, metres.
constexpr float kBumperOverhang = 0.6f;
// A ray that met the car itself tries again from just beyond, this often.
constexpr int kMaxRecasts = 3;

std::uint32_t nextLookPhase = 0;

Vector3 Turned(const Vector3& forward, float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f)) * forward;
}

}  // namespace

CarAIDriver::CarAIDriver()
    : clearanceAhead_(std::numeric_limits<float>::infinity()), stepsToLook_(nextLookPhase++ % kStepsBetweenLooks) {}

void CarAIDriver::Fields(FieldVisitor& v) {
  SimpleCarAIDriver::Fields(v);
  v("limitSpeed", limitSpeed);
  v("maxSpeed", maxSpeed);
  v("sideRayLength", sideRayLength);
  v("wideRayLength", wideRayLength);
  v("tightRayLength", tightRayLength);
  v("passRadius", passRadius);
}

void CarAIDriver::FixedUpdate() {
  passTolerance_ = std::max(0.0f, passRadius);
  SimpleCarAIDriver::FixedUpdate();
}

float CarAIDriver::SpeedLimit(const VehicleController& controller) const {
  const float top = SimpleCarAIDriver::SpeedLimit(controller);
  return limitSpeed ? std::min(top, std::max(0.0f, maxSpeed) / 3.6f) : top;
}

void CarAIDriver::AdjustForObstacles(const VehicleBody& body, Plan& plan) {
  if (stepsToLook_ == 0) {
    LookForObstacles(body);
    stepsToLook_ = kStepsBetweenLooks;
  }
  --stepsToLook_;
  plan.steer = std::clamp(plan.steer + obstacleSteer_, -1.0f, 1.0f);
  // No faster than it can still stop short of what is ahead.
  const float braking = kPlannedBrakeShare * body.brakeDeceleration;
  const float room = std::max(clearanceAhead_ - kStopGap, 0.0f);
  plan.speed = std::min(plan.speed * cornerSpeedShare_, std::sqrt(2.0f * braking * room));
}

float CarAIDriver::Clearance(const VehicleBody& body, const Vector3& origin, const Vector3& direction,
                             float length) const {
  const Rigidbody* own = body.rigidbody();
  Vector3 from = origin;
  float travelled = 0.0f;
  for (int attempt = 0; attempt <= kMaxRecasts; ++attempt) {
    RaycastHit hit;
    if (!Physics::Raycast(from, direction, hit, length - travelled, Physics::kDefaultRaycastLayers,
                          QueryTriggers::Ignore)) {
      return length;
    }
    if (hit.rigidbody != own || own == nullptr) return hit.normal.y > kRoadNormalY ? length : travelled + hit.distance;
    // A part of the car itself (the ray began outside it): look on past it.
    travelled += hit.distance + 0.05f;
    from = origin + direction * travelled;
    if (travelled >= length) return length;
  }
  return length;
}

void CarAIDriver::LookForObstacles(const VehicleBody& body) {
  const Transform& car = transform();
  clearanceAhead_ = std::numeric_limits<float>::infinity();
  obstacleSteer_ = 0.0f;
  cornerSpeedShare_ = 1.0f;
  Vector3 forward(car.forward().x, 0.0f, car.forward().z);
  if (glm::length(forward) < 0.1f) return;  // on its nose or tail: no road ahead to look along
  forward = glm::normalize(forward);
  // From the car's middle, inside its body, so the rays measure from there
  // and the front of the car is part of every ray.
  float front = 0.0f;
  for (const WheelSetup& wheel : body.wheels) front = std::max(front, wheel.connection.z + wheel.radius);
  front += kBumperOverhang;
  const Vector3 origin = car.position() + car.up() * kRayHeight;

  const float speed = std::max(body.forwardSpeed(), 0.0f);
  const float stopping = speed * speed / (2.0f * std::max(kPlannedBrakeShare * body.brakeDeceleration, 0.1f));
  const float tight = front + tightRayLength + stopping;
  const float ahead = Clearance(body, origin, forward, tight);
  if (ahead < tight) clearanceAhead_ = ahead - front;

  const float wide = front + wideRayLength;
  const float wideLeft = Clearance(body, origin, Turned(forward, -kWideRayDegrees), wide);
  const float wideRight = Clearance(body, origin, Turned(forward, kWideRayDegrees), wide);
  const float side = front + sideRayLength;
  const float sideLeft = Clearance(body, origin, Turned(forward, -kSideRayDegrees), side);
  const float sideRight = Clearance(body, origin, Turned(forward, kSideRayDegrees), side);
  // Away from the nearer side, the harder the nearer it is.
  obstacleSteer_ = kWideAvoidSteer * (wideRight - wideLeft) / wide + kSideAvoidSteer * (sideRight - sideLeft) / side;
  // Something close at a front corner is taken slower too.
  cornerSpeedShare_ = 0.5f + 0.5f * std::min(wideLeft, wideRight) / wide;
}

}  // namespace engine
