#include "engine/vehicles/SimpleCarAIDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/vehicles/VehicleBody.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/VehicleWayPoint.h"

namespace engine {
namespace {

constexpr float kHalfPi = 1.5707963f;
// How hard a driver brakes to stop at its goal, m/s².
constexpr float kStoppingDeceleration = 3.0f;
// Throttle per m/s below the wanted speed (and brake per m/s above it).
constexpr float kSpeedGain = 0.5f;
// It never reverses: below this it lets go of the pedal instead of braking.
constexpr float kNoBrakeSpeed = 1.5f;

float PlanarDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector3(b.x - a.x, 0.0f, b.z - a.z)); }

}  // namespace

void SimpleCarAIDriver::Fields(FieldVisitor& v) {
  v("target", target);
  v("cornerSpeedShare", cornerSpeedShare);
}

void SimpleCarAIDriver::OnEnable() {
  if (auto* controller = GetComponent<VehicleController>()) controller->AIController = true;
}

void SimpleCarAIDriver::OnDisable() {
  if (auto* controller = GetComponent<VehicleController>()) {
    controller->AIController = false;
    controller->ClearInputs();
  }
}

float SimpleCarAIDriver::SpeedLimit(const VehicleController& controller) const {
  return std::max(0.0f, controller.topSpeed) / 3.6f;
}

GameObject* SimpleCarAIDriver::CurrentGoal() {
  GameObject* goal = target.Get();
  if (goal == nullptr) return nullptr;
  if (PlanarDistance(transform().position(), goal->transform().position()) >= kHandOverDistance) {
    arrived_ = false;
    return goal;
  }
  auto* point = goal->GetComponent<VehicleWayPoint>();
  if (point == nullptr) {
    arrived_ = true;
    return goal;
  }
  auto* next = dynamic_cast<Component*>(point->GetNext());
  if (next == nullptr) {
    arrived_ = true;
    return goal;
  }
  target = &next->gameObject();
  arrived_ = false;
  return &next->gameObject();
}

void SimpleCarAIDriver::FixedUpdate() {
  auto* controller = GetComponent<VehicleController>();
  VehicleBody* body = controller != nullptr ? controller->vehicle() : nullptr;
  if (body == nullptr || !controller->AIController) return;
  GameObject* goal = CurrentGoal();
  if (goal == nullptr) {
    // Nowhere to go: stop and wait for a target.
    controller->steerInput = 0.0f;
    controller->gasInput = body->forwardSpeed() > kNoBrakeSpeed ? -1.0f : 0.0f;
    return;
  }
  const Transform& car = transform();
  const Vector3 toGoal = goal->transform().position() - car.position();
  const Vector3 local = glm::inverse(car.rotation()) * toGoal;
  float angle = std::atan2(local.x, local.z);  // positive: to the right
  if (passTolerance_ > 0.0f && local.z > 0.0f && std::abs(local.x) < passTolerance_) {
    angle *= std::abs(local.x) / passTolerance_;
  }
  const float speed = body->forwardSpeed();
  Plan plan;
  plan.steer = std::clamp(glm::degrees(angle) / std::max(body->SteerLock(speed), 1.0f), -1.0f, 1.0f);
  const float turn = std::clamp(std::abs(angle) / kHalfPi, 0.0f, 1.0f);
  plan.speed = SpeedLimit(*controller) * (1.0f + (cornerSpeedShare - 1.0f) * turn);
  // A plain target is somewhere to stop, seen coming from afar; a way
  // point's road may end, which only its hand-over tells.
  if (arrived_ || goal->GetComponent<VehicleWayPoint>() == nullptr) {
    const float distance = PlanarDistance(car.position(), goal->transform().position());
    plan.speed = std::min(plan.speed, std::sqrt(2.0f * kStoppingDeceleration * std::max(distance - 1.0f, 0.0f)));
  }
  AdjustForObstacles(*body, plan);

  float gas = std::clamp((plan.speed - speed) * kSpeedGain, -1.0f, 1.0f);
  if (gas < 0.0f && speed < kNoBrakeSpeed) gas = 0.0f;
  controller->steerInput = plan.steer;
  controller->gasInput = gas;
  controller->brakeInput = 0.0f;
  controller->handbrakeInput = false;
}

}  // namespace engine
