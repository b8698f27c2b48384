#pragma once

#include "engine/core/Component.h"

namespace game {

// The hostile fighter's brain. Only the state that a hit wakes up is here
// so far (the fighting flag, its attack timer and its run speed); the
// fighting behaviour itself comes with the fighters' own issue.
class AIChar : public engine::Component {
public:
  bool fighting_mode_ai = false;
  float t1 = 0.0f;
  float speed = 0.5f;
  float interval = 1.0f;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
