#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// One pointer event as a widget receives it. Positions are screen pixels,
// origin lower-left.
struct PointerEventData {
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};
  Vector2 delta{0.0f};        // since the last event of this press
  GameObject* hit = nullptr;  // the widget under the pointer, if any
};

// Implemented by components that take pointer events. The widget the
// pointer hits passes each event up its parents to the first target that
// accepts it: press and release go to that target, the click too when the
// pointer is released over it, and drags while it is held.
class PointerTarget {
public:
  virtual ~PointerTarget() = default;
  virtual bool AcceptsPointer() const = 0;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
