/*
 * Lets the player put his overturned car back on its wheels, with a key or with a button shown
 * only while that is possible. Both end in VehicleBody::Right, and the car is found through the
 * car camera, which must be enabled and have a car.
 */
#include "game/world/CarRighting.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/CarCamera.h"
#include "engine/vehicles/VehicleBody.h"

namespace game {

void CarRighting::Fields(engine::FieldVisitor& v) {
  v("button", button);
  v("key", key);
}

engine::CarCamera* CarRighting::DrivingCamera() { return engine::FindObjectOfType<engine::CarCamera>(true); }

engine::VehicleBody* CarRighting::PlayerVehicle(const engine::CarCamera* camera) {
  if (camera == nullptr || !camera->enabled()) return nullptr;
  const engine::GameObject* car = camera->playerCar.Get();
  return car != nullptr ? car->GetComponent<engine::VehicleBody>() : nullptr;
}

bool CarRighting::RightPlayerCar() {
  engine::VehicleBody* vehicle = PlayerVehicle(DrivingCamera());
  return vehicle != nullptr && vehicle->Right();
}

void CarRighting::Start() {
  // Kept so that Update need not search the scene each frame; a click looks the camera up anew.
  camera_ = DrivingCamera();
  if (engine::GameObject* shown = button.Get()) {
    if (auto* press = shown->GetComponent<engine::Button>())
      clicked_ = press->onClick.Subscribe([] { RightPlayerCar(); });
    shown->SetActive(false);
  }
}

void CarRighting::Update() {
  engine::VehicleBody* vehicle = PlayerVehicle(camera_.Get());
  if (vehicle != nullptr && vehicle->CanRight() && engine::Input::GetKeyDown(key)) vehicle->Right();
  engine::GameObject* shown = button.Get();
  // Asked again after the key press, so a righting just done can hide the button in the same
  // frame.
  const bool wanted = vehicle != nullptr && vehicle->CanRight();
  if (shown != nullptr && shown->activeSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace game
