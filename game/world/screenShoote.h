#pragma once

#include "engine/core/Component.h"

namespace game {

// A development aid for shooting the game's look while playing on the
// desktop: every kPeriod seconds it saves the window's picture as
// "/screen<n>.png" (n random in 0..11110) in the game's data folder. It does
// nothing on a phone, nor without a window (the headless runs).
class screenShoote final : public engine::Component {
public:
  static constexpr float kPeriod = 5.0f;

  void Start() override;

private:
  engine::Coroutine Shoot();
};

}  // namespace game
