/*
 * Polls the on-screen widgets each frame, combines them into one driving state and hands it to
 * each listed car that is enabled and accepts the player. The exit button works apart from this,
 * by a subscription made in Start.
 */
#include "engine/vehicles/DrivingButtons.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/CarUserInput.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {
namespace {

// A widget hidden or disabled while pressed counts as let go.
bool Held(const Ref<Selectable>& widget) {
  const Selectable* s = widget.Get();
  return s != nullptr && s->isActiveAndEnabled() && s->isPressed();
}

}  // namespace

void DrivingButtons::Fields(FieldVisitor& v) {
  v("gasPedal", gasPedal);
  v("brakePedal", brakePedal);
  v("steerLeftButton", steerLeftButton);
  v("steerRightButton", steerRightButton);
  v("handbrakeButton", handbrakeButton);
  v("exitButton", exitButton);
  v("steerRate", steerRate);
}

void DrivingButtons::GetVehicles() {
  vehicles_.clear();
  for (CarUserInput* input : FindObjectsOfType<CarUserInput>(true)) vehicles_.emplace_back(input);
}

void DrivingButtons::Start() {
  if (Button* exit = exitButton.Get()) exitClicked_ = exit->onClick.Subscribe([this] { onExit.Raise(); });
}

void DrivingButtons::Update() {
  // Both steering buttons held together cancel out, and the wheel returns to the centre.
  const float wanted = (Held(steerRightButton) ? 1.0f : 0.0f) - (Held(steerLeftButton) ? 1.0f : 0.0f);
  // At a rate of 4, centre to full lock takes 0.25 s, and lock to lock 0.5 s.
  steer_ = MoveTowards(steer_, wanted, std::max(steerRate, 0.0f) * Time::deltaTime());
  OnScreenDriving driving;
  driving.steer = steer_;
  driving.gas = (Held(gasPedal) ? 1.0f : 0.0f) - (Held(brakePedal) ? 1.0f : 0.0f);
  driving.handbrake = Held(handbrakeButton);
  for (const Ref<CarUserInput>& ref : vehicles_) {
    CarUserInput* input = ref.Get();
    if (input == nullptr || !input->isActiveAndEnabled()) continue;
    const auto* controller = input->GetComponent<VehicleController>();
    if (controller != nullptr && controller->acceptsPlayerInput()) input->SetOnScreenInput(driving);
  }
}

// The wheel starts centred when the controls come back.
void DrivingButtons::OnDisable() { steer_ = 0.0f; }

}  // namespace engine
