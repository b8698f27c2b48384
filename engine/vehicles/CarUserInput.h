#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// What the on-screen driving buttons say for one frame.
struct OnScreenDriving {
  float steer = 0.0f;  // -1..1
  float gas = 0.0f;    // -1..1, as the gas input
  bool handbrake = false;
};

// The player's driving input for the car on its object, used by both car
// packages: the input axes (steering, gas and brake on one axis, the
// handbrake button) plus whatever the on-screen driving buttons add. It
// writes the car controller's inputs while enabled and while the
// controller takes a player's input (controllable, not AI-driven); the
// game enables it only on the car the player drives.
class CarUserInput : public Component {
public:
  std::string steerAxis = "Horizontal";
  std::string gasAxis = "Vertical";
  std::string handbrakeButton = "Jump";

  // Holds for this frame and the next (the buttons refresh it each frame).
  void SetOnScreenInput(const OnScreenDriving& input);

  void Fields(FieldVisitor& v) override;
  void FixedUpdate() override;
  void OnDisable() override;

private:
  OnScreenDriving onScreen_;
  std::int64_t onScreenFrame_ = -2;
};

}  // namespace engine
