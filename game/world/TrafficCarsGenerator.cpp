/*
 * Turns a freshly spawned car into moving traffic. The base class creates it; this code then
 * switches on its AI driver, tunes it and, if the spawn point leads to another way point, faces
 * the car there, starts the engine and gives it a push.
 */
#include "game/world/TrafficCarsGenerator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/world/CarWayPoint.h"

namespace game {

void TrafficCarsGenerator::Fields(engine::FieldVisitor& v) {
  Generator::Fields(v);
  v("maxSpeed", maxSpeed);
  v("accuracy", accuracy);
}

engine::GameObject* TrafficCarsGenerator::SpawnNewObject(engine::GameObject& spawnPoint) {
  engine::GameObject* car = Generator::SpawnNewObject(spawnPoint);
  if (car == nullptr) return nullptr;
  // The car templates carry a switched-off driver for the player's car to
  // hand over to; a traffic car switches that one on.
  auto* driver = car->GetComponent<engine::CarAIDriver>();
  if (driver == nullptr) driver = car->AddComponent<engine::CarAIDriver>();
  driver->SetEnabled(true);
  auto* controller = car->GetComponent<engine::CarController>();
  if (controller != nullptr) controller->canControl = true;

  driver->limitSpeed = true;
  // With `maxSpeed` at 40 each car draws a limit between 20 and 40.
  driver->maxSpeed = engine::Random::Range(maxSpeed * 0.5f, maxSpeed);
  driver->sideRayLength = 3.0f;
  driver->passRadius = static_cast<float>(accuracy);
  driver->wideRayLength = 5.0f;
  driver->tightRayLength = 5.0f;

  auto* point = spawnPoint.GetComponent<CarWayPoint>();
  CarWayPoint* next = point != nullptr ? point->GetNext() : nullptr;
  // Without a next way point the car is still returned, with its driver on but no target and no
  // launch speed.
  if (next == nullptr) return car;
  engine::Transform& t = car->transform();
  engine::Vector3 ahead = next->transform().position();
  // Aiming at the car's own height keeps LookAt from pitching it up or down.
  ahead.y = t.position().y;
  t.LookAt(ahead);
  if (controller != nullptr && !controller->engineRunning()) controller->StartEngine();
  driver->SetTarget(&next->gameObject());
  // Comes after LookAt, since the push follows the car's new forward axis.
  if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetVelocity(t.forward() * kLaunchSpeed);
  return car;
}

}  // namespace game
