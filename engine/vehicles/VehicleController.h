#pragma once

#include "engine/core/Component.h"

namespace engine {

class VehicleBody;

// What both car packages' controllers share: the driver's inputs as
// players and AI drivers give them, turned each physics step into what the
// VehicleBody on the same object needs. Gas is one pedal axis, as on a
// keyboard or stick: forward drives, backward brakes while the car still
// rolls forward and reverses once it has (nearly) stopped.
class VehicleController : public Component {
public:
  float steerInput = 0.0f;  // -1 full left .. 1 full right
  float gasInput = 0.0f;    // 1 full forward .. -1 full brake / reverse
  float brakeInput = 0.0f;  // 0..1, a brake pedal of its own
  bool handbrakeInput = false;
  // An AI driver drives the car; the player's input does not reach it.
  bool AIController = false;
  float topSpeed = 140.0f;        // km/h
  float reverseTopSpeed = 25.0f;  // km/h

  void ClearInputs();
  VehicleBody* vehicle() const;
  // Along the car's forward axis, m/s (negative rolling backward).
  float speed() const;
  float speedKmh() const { return speed() * 3.6f; }

  virtual bool engineRunning() const { return true; }
  // Whether a player's input (keys, on-screen pedals) drives it now.
  virtual bool acceptsPlayerInput() const { return !AIController; }

  void Fields(FieldVisitor& v) override;
  void FixedUpdate() override;
  // A controller switched off leaves the car coasting, then parked.
  void OnDisable() override;

protected:
  // Whether the inputs act at all (a car may be locked against control).
  virtual bool acceptsInput() const { return true; }

private:
  bool warnedNoVehicle_ = false;
};

}  // namespace engine
