#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The energy-drink button: one drink refills the player's stamina.
class UseEnergetic : public engine::Component {
public:
  void Start() override;
  void OnClick();

private:
  engine::Subscription click_;
};

}  // namespace game
