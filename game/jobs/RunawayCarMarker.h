#pragma once

#include "engine/core/Component.h"
#include "game/world/UntakeableCar.h"

namespace game {

// On the generator's runaway car: the player may not take it, and the
// hero's blow that switches its AI driver off ends the job: the car goes
// 10 s later, the job counts as done, and the hero earns 1000 experience
// and a step of the achievements "8", "9" and "10". The blow is seen here,
// a layer above the character who deals it, as the driver going off.
class RunawayCarMarker : public engine::Component, public UntakeableCar {
public:
  static constexpr int kStopExperience = 1000;
  static constexpr float kRemovalDelay = 10.0f;

  void Update() override;

private:
  bool IsDriven() const;
  void Stopped();

  bool seenDriving_ = false;
  bool stopped_ = false;
};

}  // namespace game
