#pragma once

#include "engine/core/Component.h"

namespace game {

// Removes its object after `lifeTime` seconds (explosions, spent effects).
class TimedRemoval : public engine::Component {
public:
  float lifeTime = 2.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
