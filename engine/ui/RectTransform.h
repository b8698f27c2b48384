#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// The rectangle of a widget, laid out against its parent's rectangle: the
// anchors pick a box inside the parent (fractions of its size), the two
// offsets move that box's corners, the pivot is the point that the anchored
// position places and that scaling keeps still. The object's Transform
// gives the scale (its local x and y) and the sibling order.
class RectTransform final : public Component {
public:
  void Fields(FieldVisitor& v) override;

  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
  // Move one corner and keep the other where it is.
  void SetOffsetMin(const Vector2& offset);
  void SetOffsetMax(const Vector2& offset);
  // Fixed anchors at the parent's upper-left corner, then a box `inset`
  // units from that corner (x right, y down) of `size` units: how layout
  // groups place their children.
  void SetInsetAndSize(const Vector2& inset, const Vector2& size);

  // This rectangle laid out inside `parent`.
  RectFrame ComputeFrame(const RectFrame& parent) const;

  // The rectangle in its canvas's drawing space, computed now from the
  // canvas down (screen pixels for overlay canvases).
  Rect screenRect() const;
  // The rectangle's size in its own units (before its own scale).
  Vector2 size() const;

  int siblingIndex() const;
};

// The frame of any object under a canvas: a canvas's own frame, else the
// object's rectangle against its parent's frame (objects without a
// RectTransform pass their parent's frame on).
RectFrame FrameOf(const GameObject& object);

}  // namespace engine
