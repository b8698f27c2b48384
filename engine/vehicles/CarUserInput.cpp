/*
 * Merges axes, a button and on-screen controls into the inputs of the vehicle controller on the
 * same object. SetOnScreenInput stores values with their frame number, and FixedUpdate adds them
 * while they are fresh.
 */
#include "engine/vehicles/CarUserInput.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {

void CarUserInput::Fields(FieldVisitor& v) {
  v("steerAxis", steerAxis);
  v("gasAxis", gasAxis);
  v("handbrakeButton", handbrakeButton);
}

void CarUserInput::SetOnScreenInput(const OnScreenDriving& input) {
  onScreen_ = input;
  onScreenFrame_ = Time::frameCount();
}

void CarUserInput::FixedUpdate() {
  auto* controller = GetComponent<VehicleController>();
  if (controller == nullptr || !controller->acceptsPlayerInput()) return;
  // Buttons that stopped refreshing (hidden, destroyed) no longer drive.
  const bool buttons = Time::frameCount() - onScreenFrame_ <= 1;
  // Values stored in frame 10 count in frames 10 and 11 and lapse in 12.
  const float steer = Input::GetAxis(steerAxis) + (buttons ? onScreen_.steer : 0.0f);
  const float gas = Input::GetAxis(gasAxis) + (buttons ? onScreen_.gas : 0.0f);
  controller->steerInput = std::clamp(steer, -1.0f, 1.0f);
  controller->gasInput = std::clamp(gas, -1.0f, 1.0f);
  // Braking arrives as negative gas, so the separate brake is held at zero.
  controller->brakeInput = 0.0f;
  controller->handbrakeInput = Input::GetButton(handbrakeButton) || (buttons && onScreen_.handbrake);
}

void CarUserInput::OnDisable() {
  auto* controller = GetComponent<VehicleController>();
  // Inputs are cleared only while the player owns them, so an AI driver's are left alone.
  if (controller != nullptr && controller->acceptsPlayerInput()) controller->ClearInputs();
}

}  // namespace engine
