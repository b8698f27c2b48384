/*
 * Each physics step, turns the pedal and steering fields into one DriveInput and hands it to the
 * VehicleBody on the same object. The sign of the gas and the car's rolling direction together
 * decide between driving, braking and reversing. The body keeps the last request, so disabling
 * sends a neutral one.
 */
#include "engine/vehicles/VehicleController.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vehicles/VehicleBody.h"

namespace engine {
namespace {

// Below this the gas pedal's backward half stops braking and reverses
// (and the forward half stops braking a car rolling back), m/s.
constexpr float kPedalSwitchSpeed = 1.0f;

float Clean(float v, float low, float high) { return IsFinite(v) ? std::clamp(v, low, high) : 0.0f; }

}  // namespace

void VehicleController::ClearInputs() {
  steerInput = 0.0f;
  gasInput = 0.0f;
  brakeInput = 0.0f;
  handbrakeInput = false;
}

VehicleBody* VehicleController::vehicle() const { return GetComponent<VehicleBody>(); }

float VehicleController::speed() const {
  const VehicleBody* body = vehicle();
  return body != nullptr ? body->forwardSpeed() : 0.0f;
}

void VehicleController::Fields(FieldVisitor& v) {
  v("AIController", AIController);
  v("topSpeed", topSpeed);
  v("reverseTopSpeed", reverseTopSpeed);
}

void VehicleController::FixedUpdate() {
  VehicleBody* body = vehicle();
  if (body == nullptr) {
    if (!warnedNoVehicle_)
      Log::Error(std::string(TypeName()) + " on '" + gameObject().Path() + "' needs a VehicleBody");
    warnedNoVehicle_ = true;
    return;
  }
  // If input is not accepted, this still goes out with its pedals at zero, replacing the previous
  // request.
  DriveInput drive;
  drive.topSpeed = std::max(0.0f, topSpeed) / 3.6f;
  drive.reverseTopSpeed = std::max(0.0f, reverseTopSpeed) / 3.6f;
  if (acceptsInput()) {
    const float v = body->forwardSpeed();
    const float gas = Clean(gasInput, -1.0f, 1.0f);
    // At 5 m/s, gas -0.6 becomes brake 0.6; at 0.8 m/s it becomes reverse 0.6.
    if (gas > 0.0f) {
      (v < -kPedalSwitchSpeed ? drive.brake : drive.throttle) = gas;
    } else if (gas < 0.0f) {
      (v > kPedalSwitchSpeed ? drive.brake : drive.reverse) = -gas;
    }
    // The stronger brake wins rather than the sum: 0.6 from gas and 0.3 from the pedal give 0.6.
    drive.brake = std::max(drive.brake, Clean(brakeInput, 0.0f, 1.0f));
    drive.steer = Clean(steerInput, -1.0f, 1.0f);
    drive.handbrake = handbrakeInput;
    // A stopped engine takes away drive only; steering and both brakes keep working.
    if (!engineRunning()) {
      drive.throttle = 0.0f;
      drive.reverse = 0.0f;
    }
  }
  body->Drive(drive);
}

void VehicleController::OnDisable() {
  if (VehicleBody* body = vehicle()) body->Drive(DriveInput{});
}

}  // namespace engine
