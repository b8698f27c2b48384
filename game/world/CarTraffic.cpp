/*
 * Moves a car between AI traffic and parked by setting its controller and AI driver together.
 * StartTraffic checks for both before it changes either, while ParkCar handles whichever one is
 * there.
 */
#include "game/world/CarTraffic.h"

#include "engine/core/GameObject.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/world/CarWayPoint.h"

namespace game {

bool StartTraffic(engine::GameObject& car, CarWayPoint* first) {
  auto* controller = car.GetComponent<engine::CarController>();
  auto* driver = car.GetComponent<engine::SimpleCarAIDriver>();
  if (controller == nullptr || driver == nullptr) return false;
  controller->canControl = true;
  controller->AIController = true;
  if (!controller->engineRunning() && !controller->engineStarting()) controller->StartEngine();
  // With no first way point the target is cleared, yet the driver is still enabled and the call
  // returns true.
  driver->SetTarget(first != nullptr ? &first->gameObject() : nullptr);
  driver->SetEnabled(true);
  return true;
}

void ParkCar(engine::GameObject& car) {
  if (auto* driver = car.GetComponent<engine::SimpleCarAIDriver>()) driver->SetEnabled(false);
  if (auto* controller = car.GetComponent<engine::CarController>()) {
    controller->AIController = false;
    controller->ClearInputs();
    controller->KillEngine();
    controller->canControl = false;
  }
}

}  // namespace game
