#pragma once

#include "game/world/Generator.h"

namespace game {

// Sends cars driving from the middle of straight lanes: each gets an AI
// driver with a speed of its own, aimed at the lane's next way point and
// already rolling, so traffic never starts from a standstill in view.
class TrafficCarsGenerator final : public Generator {
public:
  static constexpr float kLaunchSpeed = 10.0f;  // m/s along the car's forward axis

  float maxSpeed = 40.0f;  // km/h; each car drives at up to half to all of it
  int accuracy = 1;        // metres a car passes its way points within

  void Fields(engine::FieldVisitor& v) override;
  using Generator::SpawnNewObject;
  engine::GameObject* SpawnNewObject(engine::GameObject& spawnPoint) override;
};

}  // namespace game
