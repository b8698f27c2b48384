/*
 * Follows one finger from a press inside the area until it lifts, one step per Update; once
 * tracked, the finger may leave the area.
 */
#include "engine/ui/FingerTracker.h"

#include "engine/platform/Input.h"

namespace engine {

FingerTracker::Change FingerTracker::Update(const Rect& area) {
  const int count = Input::touchCount();
  if (tracking()) {
    for (int i = 0; i < count; ++i) {
      const Touch touch = Input::GetTouch(i);
      if (touch.fingerId != finger_) continue;
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) break;
      position_ = touch.position;
      return Change::Moved;
    }
    // Reached when the touch ended, was canceled or is no longer listed; position_ keeps the last
    // point seen before that.
    finger_ = -1;
    return Change::Released;
  }
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    // Finger 0 is passed over, and a touch that began outside cannot slide in.
    if (touch.fingerId == 0 || touch.phase != TouchPhase::Began || !area.Contains(touch.position)) continue;
    finger_ = touch.fingerId;
    position_ = touch.position;
    return Change::Pressed;
  }
  return Change::None;
}

}  // namespace engine
