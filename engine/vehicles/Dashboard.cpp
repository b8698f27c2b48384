/*
 * Copies a car's speed, gear and engine speed to widgets each frame, showing zero, neutral and an
 * empty gauge when there is no car.
 */
#include "engine/vehicles/Dashboard.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"

namespace engine {

void Dashboard::Fields(FieldVisitor& v) {
  v("currentCarController", currentCarController);
  v("speedText", speedText);
  v("gearText", gearText);
  v("rpmGauge", rpmGauge);
}

void Dashboard::Update() {
  const CarController* car = currentCarController.Get();
  const int speed = car != nullptr ? SaturatingInt(std::round(std::abs(car->speedKmh()))) : 0;
  const int gear = car != nullptr ? car->gear() : 0;
  // The remembered value starts at -1, which no speed here can equal, so the first update writes
  // the text. It changes only after a write, so a missing widget is filled once it appears.
  if (Text* text = speedText.Get(); text != nullptr && speed != shownSpeed_) {
    text->SetText(std::to_string(speed));
    shownSpeed_ = speed;
  }
  if (Text* text = gearText.Get(); text != nullptr && gear != shownGear_) {
    text->SetText(gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear));
    shownGear_ = gear;
  }
  if (Image* gauge = rpmGauge.Get()) {
    gauge->SetFillAmount(car != nullptr && car->maxRpm > 0.0f ? car->rpm() / car->maxRpm : 0.0f);
  }
}

}  // namespace engine
