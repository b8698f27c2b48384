/*
 * Lets the base Generator choose, place and track the car, then shuts off a running engine and
 * locks the controls; a car without a CarController stays as spawned.
 */
#include "game/world/EmptyCarsGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/vehicles/CarController.h"

namespace game {

engine::GameObject* EmptyCarsGenerator::SpawnNewObject(engine::GameObject& spawnPoint) {
  engine::GameObject* car = Generator::SpawnNewObject(spawnPoint);
  if (car == nullptr) return nullptr;
  if (auto* controller = car->GetComponent<engine::CarController>()) {
    if (controller->engineRunning()) controller->KillOrStartEngine();
    controller->canControl = false;
  }
  return car;
}

}  // namespace game
