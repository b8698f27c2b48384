#pragma once

#include "engine/core/Component.h"

namespace game {

// A notice that hides its own object 2 s after each time it is shown.
class AchivkaAutoOff : public engine::Component {
public:
  void OnEnable() override;
};

}  // namespace game
