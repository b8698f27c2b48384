#pragma once

#include "engine/core/Component.h"

namespace game {

// On the player: samples its height once a second and keeps the record.
class DetectMaxHeiPlayer : public engine::Component {
public:
  float interval = 1.0f;
  float t1 = 0.0f;

  void Update() override;
};

}  // namespace game
