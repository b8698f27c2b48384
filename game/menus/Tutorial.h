#pragma once

#include "engine/core/Component.h"

namespace game {

// The steering hint: a picture rocking between −15 and +15 degrees until
// the player has steered both ways once in this run.
class Tutorial : public engine::Component {
public:
  float rotDir = 1.0f;
  bool turnLeft = false;
  bool turnRight = false;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game
