#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CarCamera;
class GameObject;
class VehicleBody;
}  // namespace engine

namespace game {

// The "right the car" control of the driving HUD: the button shows once
// the player's car has lain still on its roof or side long enough to be
// set back on its wheels, and it or the key does so.
class CarRighting : public engine::Component {
public:
  engine::Ref<engine::GameObject> button;
  std::string key = "R";

  // The car the player drives now, if any (the driving camera follows it).
  static engine::VehicleBody* PlayerVehicle(const engine::CarCamera* camera);
  static engine::CarCamera* DrivingCamera();
  // Rights the player's car if it may be; returns whether it did.
  static bool RightPlayerCar();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

private:
  engine::Ref<engine::CarCamera> camera_;
  engine::Subscription clicked_;
};

}  // namespace game
