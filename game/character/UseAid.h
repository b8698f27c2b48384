#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The first-aid button: one kit heals the player to full life.
class UseAid : public engine::Component {
public:
  void Start() override;
  void OnClick();

private:
  engine::Subscription click_;
};

}  // namespace game
