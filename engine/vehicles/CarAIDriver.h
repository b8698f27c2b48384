#pragma once

#include <cstdint>

#include "engine/vehicles/SimpleCarAIDriver.h"

namespace engine {

// The car-physics package's AI driver (city traffic): the simple driver's
// way-point following with a speed limit of its own, a pass radius around
// each way point, and obstacle rays from the car's front: a tight ray
// straight ahead brakes for what is in the lane, two wide rays to the front
// corners and two side rays steer away from what is beside the road. The
// tight ray reaches further the faster the car goes, by the distance it
// needs to stop.
// Obstacles are looked for ten times a second, cars taking turns, which is
// often enough at city speeds and keeps thirty cars cheap.
class CarAIDriver final : public SimpleCarAIDriver {
public:
  bool limitSpeed = false;
  float maxSpeed = 60.0f;  // km/h, while limitSpeed
  float sideRayLength = 3.0f;
  float wideRayLength = 5.0f;
  float tightRayLength = 5.0f;
  float passRadius = 1.0f;  // metres

  CarAIDriver();
  // Metres from the car's front to what blocks its lane, as last seen
  // (infinite when clear).
  float clearanceAhead() const { return clearanceAhead_; }

  void Fields(FieldVisitor& v) override;
  void FixedUpdate() override;

protected:
  float SpeedLimit(const VehicleController& controller) const override;
  void AdjustForObstacles(const VehicleBody& body, Plan& plan) override;

private:
  void LookForObstacles(const VehicleBody& body);
  // Metres to the first thing in the way along the ray (not the car itself,
  // not the road), or `length` when it is clear.
  float Clearance(const VehicleBody& body, const Vector3& origin, const Vector3& direction, float length) const;

  float obstacleSteer_ = 0.0f;
  float clearanceAhead_ = 0.0f;
  float cornerSpeedShare_ = 1.0f;
  std::uint32_t stepsToLook_ = 0;
};

}  // namespace engine
