#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleBody;
class VehicleController;

// The simpler car package's AI driver: it steers the car on its object
// towards a target and drives there at its controller's top speed, slowing
// for sharp turns. A target that is a way point (VehicleWayPoint) hands
// over to the way point's GetNext once the car is nearer than
// kHandOverDistance; at a plain target, or a way point where the road ends,
// the car brakes to a stop. While enabled and while the controller counts
// as AI-driven it drives the controller (enabling marks it so); switched
// off, or with the controller's AI flag cleared, it lets go of the pedals
// and the car coasts, then parks.
class SimpleCarAIDriver : public Component {
public:
  static constexpr float kHandOverDistance = 4.0f;  // metres, on the ground plane

  Ref<GameObject> target;
  // The controller's top speed scaled down to this at a right-angle turn.
  float cornerSpeedShare = 0.35f;

  void SetTarget(GameObject* next) { target = next; }
  // The car reached a way point without a next one, or a plain target.
  bool arrived() const { return arrived_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

protected:
  // What a driver sees of the road ahead this step, to adjust.
  struct Plan {
    float steer = 0.0f;  // -1..1
    float speed = 0.0f;  // m/s wanted
  };
  // m/s the driver will not exceed.
  virtual float SpeedLimit(const VehicleController& controller) const;
  virtual void AdjustForObstacles(const VehicleBody& /*body*/, Plan& /*plan*/) {}
  // Metres the target may lie off the car's heading without steering: a
  // driver told to pass within this of a way point does not weave.
  float passTolerance_ = 0.0f;

private:
  // The goal after any hand-over, or null.
  GameObject* CurrentGoal();

  // Where it stopped for good: a plain target or the end of the road,
  // until it is given another target.
  Ref<GameObject> arrivedAt_;
  bool arrived_ = false;
  bool driving_ = false;  // wrote the controller's inputs last step
};

}  // namespace engine
