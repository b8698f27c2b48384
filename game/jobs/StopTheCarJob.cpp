/*
 * Spawns a car at a random way point, launches it, and then polls its speed and its distance to
 * the camera until the quest is won. Without a way point or a spawned car the references stay
 * empty and Update does nothing.
 */
#include "game/jobs/StopTheCarJob.h"

#include "engine/core/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/RunawayCar.h"
#include "game/world/CarWayPoint.h"

namespace game {

void StopTheCarJob::Fields(engine::FieldVisitor& v) { v("car", car); }

void StopTheCarJob::Start() {
  CarWayPoint* start = PickRunawayStart();
  if (start == nullptr) return;
  engine::GameObject* spawned = car.Instantiate(start->transform().position(), engine::kIdentityRotation);
  if (spawned == nullptr) return;
  curJob = spawned;
  LaunchRunawayCar(*spawned, *start);
  rbCar = spawned->GetComponent<engine::Rigidbody>();
}

void StopTheCarJob::Update() {
  engine::GameObject* runaway = curJob.Get();
  const engine::Rigidbody* body = rbCar.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (stopped_ || runaway == nullptr || body == nullptr || camera == nullptr) return;
  // Both limits are strict: 0.4 m/s at 29 m wins, while exactly 0.5 m/s or 30 m does not.
  if (glm::length(body->velocity()) >= 0.5f ||
      glm::distance(runaway->transform().position(), camera->transform().position()) >= 30.0f)
    return;
  // The car stays for 3 s and would pass the test again each frame, completing the quest
  // repeatedly.
  stopped_ = true;
  if (BaseQuest* quest = GetComponent<BaseQuest>()) quest->Completed(true);
  // Driver and controller go off so that the AI does not drive away before the car is removed.
  if (auto* driver = runaway->GetComponent<engine::SimpleCarAIDriver>()) driver->SetEnabled(false);
  if (auto* controller = runaway->GetComponent<engine::VehicleController>()) controller->SetEnabled(false);
  engine::Destroy(runaway, 3.0f);
}

}  // namespace game
