/*
 * Switches the player between walking and driving. OnClick serves both directions, and the enabled
 * state of the car camera alone decides which one a click means, so GetIn and GetOut must keep
 * that camera in step with the follow camera, the two sets of controls and the player's object.
 * The car is chosen beforehand through Offer or SetTarget. Clicks come from the HUD button, the
 * exit button of the driving controls, the console and a burning car. The events are raised once
 * the switch is done, and the throw from a fast car comes after them.
 */
#include "game/world/CarEnterBtn.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/CarCamera.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/Dashboard.h"
#include "engine/vehicles/DrivingButtons.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarLife.h"
#include "game/world/CarUserControl.h"

namespace game {
namespace {

// The detector offers every physics step: only a change touches the object.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Accepts null, so references that were left unset simply lead to no subscription or update.
template <class T>
T* FindBelow(engine::GameObject* go) {
  return go != nullptr ? go->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void CarEnterBtn::Fields(engine::FieldVisitor& v) {
  v("carController", carController);
  v("charController", charController);
  v("target", target);
  v("button", button);
}

// Published before any first frame: the player's car detector may look
// for the button in a step that comes before the button's own Start.
void CarEnterBtn::Awake() { inst_ = this; }

// Begins in the walking state. Both buttons are bound to the same OnClick, which works out the
// direction itself.
void CarEnterBtn::Start() {
  inst_ = this;
  Show(carController.Get(), false);
  Show(charController.Get(), true);
  if (auto* own = FindBelow<engine::Button>(button.Get())) clicked_ = own->onClick.Subscribe([this] { OnClick(); });
  if (auto* pedals = FindBelow<engine::DrivingButtons>(carController.Get()))
    exitPressed_ = pedals->onExit.Subscribe([this] { OnClick(); });
}

void CarEnterBtn::OnDestroy() {
  // Only the registered button clears the entry. If a newer one has already taken it in Awake,
  // destroying the old one leaves it alone.
  if (inst_.Get() == this) inst_ = nullptr;
}

void CarEnterBtn::Offer(engine::GameObject* car) {
  // A null offer hides the button but keeps the last car, because OnClick needs the target to know
  // which car to get out of.
  target = car != nullptr ? car : target.Get();
  Show(button.Get(), car != nullptr);
}

engine::CarCamera* CarEnterBtn::TheCarCamera() { return engine::FindObjectOfType<engine::CarCamera>(true); }

// Without a car camera this is false, so a click is then taken as getting in.
bool CarEnterBtn::driving() const {
  const engine::CarCamera* camera = TheCarCamera();
  return camera != nullptr && camera->enabled();
}

engine::GameObject* CarEnterBtn::PlayerRoot() const {
  if (CameraFollowChar* follow = CameraFollowChar::inst()) {
    if (engine::Rigidbody* body = follow->target.Get()) return &body->transform().root().gameObject();
  }
  return player_.Get();
}

void CarEnterBtn::OnClick() {
  engine::GameObject* car = target.Get();
  if (car == nullptr) return;  // nothing was offered
  // May be null. GetIn and GetOut then still switch cameras and controls, but nobody is moved and
  // no event is raised.
  engine::GameObject* player = PlayerRoot();
  if (driving()) {
    GetOut(*car, player);
  } else {
    GetIn(*car, player);
  }
}

void CarEnterBtn::GetIn(engine::GameObject& car, engine::GameObject* player) {
  Show(charController.Get(), false);
  Show(carController.Get(), true);
  // The driving controls bring their own exit; the car detector, asleep
  // with the player, offers the button again once he is out.
  Show(button.Get(), false);
  if (engine::CarCamera* camera = TheCarCamera()) {
    // From here on driving() is true and the next click means getting out.
    camera->SetEnabled(true);
    camera->SetPlayerCar(&car);
  }
  if (CameraFollowChar* follow = CameraFollowChar::inst()) follow->SetEnabled(false);
  Show(player, false);
  if (auto* controller = car.GetComponent<engine::CarController>()) {
    // An engine that is running or already starting, as in a car taken from traffic, is not
    // started a second time.
    if (!controller->engineRunning() && !controller->engineStarting()) controller->StartEngine();
    controller->canControl = true;
    controller->sleepingRigid = false;
    if (auto* pedals = FindBelow<engine::DrivingButtons>(carController.Get())) pedals->GetVehicles();
    if (auto* dashboard = FindBelow<engine::Dashboard>(carController.Get()))
      dashboard->currentCarController = controller;
  }
  if (auto* driver = car.GetComponent<engine::SimpleCarAIDriver>()) {
    // Removed, not just disabled, so the car does not drive off by itself after the player has
    // left it. Its last steering and gas are zeroed so that they do not carry over to him.
    engine::Destroy(driver);
    if (auto* controller = car.GetComponent<engine::VehicleController>()) {
      controller->AIController = false;
      controller->steerInput = 0.0f;
      controller->gasInput = 0.0f;
    }
  }
  // This switch is also how CarLife::EjectDriver recognises the car the player is driving.
  if (auto* input = car.GetComponent<CarUserControl>()) input->SetEnabled(true);
  RaiseFor(OnGetInTheCar, player, car);
}

void CarEnterBtn::GetOut(engine::GameObject& car, engine::GameObject* player) {
  Show(charController.Get(), true);
  Show(carController.Get(), false);
  if (engine::CarCamera* camera = TheCarCamera()) camera->SetEnabled(false);
  if (CameraFollowChar* follow = CameraFollowChar::inst()) follow->SetEnabled(true);
  // The player has stayed where he got in, so he is moved to the car next: with the car at (10, 0,
  // 5) and its right along X, he stands at (12, 0, 5).
  Show(player, true);
  const engine::Transform& carTransform = car.transform();
  if (player != nullptr)
    player->transform().SetPosition(carTransform.position() + carTransform.right() * kExitSideDistance);
  // Once this is off, CarLife::EjectDriver no longer clicks for this car, which would put the
  // player back in.
  if (auto* input = car.GetComponent<CarUserControl>()) input->SetEnabled(false);
  if (auto* controller = car.GetComponent<engine::CarController>()) {
    controller->KillEngine();
    controller->canControl = false;
    controller->steerInput = 0.0f;
    controller->gasInput = 0.0f;
    controller->sleepingRigid = true;
  }
  // Read before the handlers run: one of them may take the car away.
  const engine::Rigidbody* carBody = car.GetComponent<engine::Rigidbody>();
  const engine::Vector3 carVelocity = carBody != nullptr ? carBody->velocity() : engine::Vector3(0.0f);
  // A handler may destroy the player too. The reference is read again after the event, and the
  // plain pointer must not be used before that.
  const engine::Ref<engine::GameObject> keptPlayer(player);
  RaiseFor(OnGetOutTheCar, player, car);
  player = keptPlayer.Get();
  // At exactly 10 m/s he still stays on his feet.
  if (player == nullptr || glm::length(carVelocity) <= kThrowSpeed) return;
  if (auto* character = player->GetComponent<ThirdPersonCharacter>()) character->SetIsStandable(false);
  std::vector<engine::Rigidbody*> bodies;
  player->GetComponentsInChildren(bodies, true);
  // Each body below the player gets the same change of velocity, so he keeps moving the way the
  // car was going.
  for (engine::Rigidbody* body : bodies) body->AddForce(carVelocity, engine::ForceMode::VelocityChange);
}

void CarEnterBtn::RaiseFor(EventCar& event, engine::GameObject* player, engine::GameObject& car) {
  CharLife* life = player != nullptr ? player->GetComponent<CharLife>() : nullptr;
  CarLife* carLife = car.GetComponent<CarLife>();
  // The handlers take both lives; a car that cannot be damaged has none
  // to give them.
  if (life != nullptr && carLife != nullptr) event.Raise(*life, *carLife);
}

}  // namespace game
