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
  arrived_ = goal != nullptr && arrivedAt_.Get() == goal;
  if (goal == nullptr || arrived_) return goal;
  if (PlanarDistance(transform().position(), goal->transform().position()) >= kHandOverDistance) return goal;
  auto* point = goal->GetComponent<VehicleWayPoint>();
  auto* next = point != nullptr ? dynamic_cast<Component*>(point->GetNext()) : nullptr;
  if (next == nullptr) {
    // Overshooting a little while braking must not send it round again.
    arrivedAt_ = goal;
    arrived_ = true;
    return goal;
  }
  target = &next->gameObject();
  return &next->gameObject();
}

void SimpleCarAIDriver::FixedUpdate() {
  auto* controller = GetComponent<VehicleController>();
  VehicleBody* body = controller != nullptr ? controller->vehicle() : nullptr;
  if (body == nullptr) return;
  if (!controller->AIController) {
    // The AI was switched off under it: nobody keeps the pedal down.
    if (driving_) controller->ClearInputs();
    driving_ = false;
    return;
  }
  driving_ = true;
  GameObject* goal = CurrentGoal();
  if (goal == nullptr) {
    // Nowhere to go: stop and wait for a target.
    controller->steerInput = 0.0f;
    controller->gasInput = 0.0f;
    controller->brakeInput = 1.0f;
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

  // The brake pedal, not the gas pedal's back half, which would reverse.
  const float error = plan.speed - speed;
  controller->steerInput = plan.steer;
  controller->gasInput = std::clamp(error * kSpeedGain, 0.0f, 1.0f);
  controller->brakeInput = std::clamp(-error * kSpeedGain, 0.0f, 1.0f);
  controller->handbrakeInput = false;
}

}  // namespace engine
