#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CarController;
class Image;
class Text;

// The driving read-outs of the car it is pointed at: speed in km/h, the
// gear ("R", "N", "1" ...) and the engine speed as the fill of a gauge.
// Texts change only when what they show does.
class Dashboard : public Component {
public:
  Ref<CarController> currentCarController;
  Ref<Text> speedText;
  Ref<Text> gearText;
  Ref<Image> rpmGauge;

  void Fields(FieldVisitor& v) override;
  void Update() override;

private:
  int shownSpeed_ = -1;
  int shownGear_ = -2;
};

}  // namespace engine
