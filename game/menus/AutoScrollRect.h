#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

namespace game {

// A list that scrolls by itself from top to bottom and starts over (the
// credits, the leaders' table on a title screen). It keeps running while
// the game is paused, since the screens it sits on often pause it.
class AutoScrollRect : public engine::Component {
public:
  engine::Ref<engine::ScrollRect> rect;
  // Screen heights a second: a list twice the view's height at speed 0.5
  // takes four seconds from top to bottom.
  float scrollSpeed = 0.1f;
  float childSize = 0.0f;
  float selfSize = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Each step of the scroll animation: 1 is the top, 0 the bottom.
  void UpdateScrollRect(float value);
};

}  // namespace game
