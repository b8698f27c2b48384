#pragma once

#include "game/ai/HealthbarBase.h"

namespace game {

// A health bar built into a character model. Without a configured life it
// shows the first life found below the character's root.
class Healthbar : public HealthbarBase {
public:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
