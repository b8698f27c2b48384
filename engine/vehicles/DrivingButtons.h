#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class CarUserInput;
class Selectable;

// The on-screen driving controls: pedals, steering buttons, a handbrake
// and the exit button. Held widgets are read each frame and passed to the
// user input of every listed car that takes a player's input now; the
// steering buttons turn the wheel gradually, as a thumb on a touch screen
// cannot steer by half. The list is refreshed with GetVehicles when the
// player gets into a car.
class DrivingButtons : public Component {
public:
  Ref<Selectable> gasPedal;
  Ref<Selectable> brakePedal;
  Ref<Selectable> steerLeftButton;
  Ref<Selectable> steerRightButton;
  Ref<Selectable> handbrakeButton;
  Ref<Button> exitButton;
  float steerRate = 4.0f;  // full lock per this many seconds⁻¹

  // The exit button was pressed (the game gets the player out).
  Event<> onExit;

  // Collects the cars of the loaded scenes that have a user input.
  void GetVehicles();
  const std::vector<Ref<CarUserInput>>& vehicles() const { return vehicles_; }
  float steer() const { return steer_; }

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

private:
  std::vector<Ref<CarUserInput>> vehicles_;
  Subscription exitClicked_;
  float steer_ = 0.0f;
};

}  // namespace engine
