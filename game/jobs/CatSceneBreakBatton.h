#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The skip button of a cut-scene: a click ends the running cut-scene.
class CatSceneBreakBatton : public engine::Component {
public:
  void Start() override;

private:
  engine::Subscription click_;
};

}  // namespace game
