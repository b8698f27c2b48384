#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Follows one finger other than the first: the first finger works the
// pointer and reaches widgets through the UI system, so without this a
// phone player could not hold the stick and press attack at once. A
// finger is claimed when it touches down inside the area and followed
// until it lifts.
class FingerTracker {
public:
  enum class Change { None, Pressed, Moved, Released };
  // Once per frame with the widget's screen rectangle.
  Change Update(const Rect& area);
  bool tracking() const { return finger_ >= 0; }
  const Vector2& position() const { return position_; }
  void Reset() { finger_ = -1; }

private:
  int finger_ = -1;
  Vector2 position_{0.0f};
};

}  // namespace engine
