/*
 * Runs a street race between the player's car and a spawned rival. The start trigger creates the
 * rival and keeps it in car_t, and the finish trigger compares the arriving root object with the
 * player's car and with that reference to report a win or a loss to the quest. Both rely on
 * DrivenCar, which reads the car from the active driving camera.
 */
#include "game/jobs/QuestRace.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarCamera.h"
#include "engine/vehicles/CarController.h"
#include "game/jobs/BaseQuest.h"

namespace game {

engine::GameObject* DrivenCar() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const auto* carCamera = camera->transform().root().gameObject().GetComponent<engine::CarCamera>();
  if (carCamera == nullptr || !carCamera->isActiveAndEnabled()) return nullptr;
  return carCamera->playerCar.Get();
}

void QuestRaceStartPoint::Fields(engine::FieldVisitor& v) {
  v("enemieCarPref", enemieCarPref);
  v("finish_point", finish_point);
}

void QuestRaceStartPoint::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* car = DrivenCar();
  // Colliders may sit deep inside a car, so the root objects are compared. While car_t holds a
  // rival, driving through the start again spawns no second one.
  if (car == nullptr || car != &other.transform().root().gameObject() || car_t) return;
  engine::GameObject* finish = finish_point.Get();
  if (finish != nullptr) {
    // A finish whose collider is set up disabled begins to count only from here, so it cannot be
    // crossed before the race starts.
    if (auto* collider = finish->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  }
  engine::GameObject* rival = enemieCarPref.Instantiate(transform().position(), transform().rotation());
  if (rival == nullptr) return;
  car_t = rival;
  auto* driver = rival->GetComponent<engine::CarAIDriver>();
  // The rival's template may lack an AI driver, in which case one is added before it gets its
  // target.
  if (driver == nullptr) driver = rival->AddComponent<engine::CarAIDriver>();
  if (auto* controller = rival->GetComponent<engine::CarController>()) {
    controller->canControl = true;
    controller->AIController = true;
    // An engine already running or starting is left alone.
    if (!controller->engineRunning() && !controller->engineStarting()) controller->StartEngine();
  }
  driver->SetEnabled(true);
  driver->SetTarget(finish);
  if (auto* body = rival->GetComponent<engine::Rigidbody>()) body->SetVelocity(rival->transform().forward());
}

void QuestRaceFinishPoint::Fields(engine::FieldVisitor& v) { v("start", start); }

void QuestRaceFinishPoint::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.transform().root().gameObject();
  BaseQuest* quest = engine::FindObjectOfType<BaseQuest>();
  if (quest == nullptr) return;
  if (DrivenCar() == &root) {
    quest->Completed(true);
    return;
  }
  const QuestRaceStartPoint* from = start.Get();
  // Any other car, or a person on foot, matches neither test and leaves the race undecided.
  if (from != nullptr && from->car_t.Get() == &root) quest->Completed(false);
}

}  // namespace game
