#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (y grows up, as
// pointer positions do).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return std::min(x, x + width); }
  float xMax() const { return std::max(x, x + width); }
  float yMin() const { return std::min(y, y + height); }
  float yMax() const { return std::max(y, y + height); }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A widget's rectangle in its canvas's drawing space (screen pixels for
// overlay canvases, the canvas's local units for world canvases) and how
// many of those units one of the widget's own units covers, so children's
// offsets scale with every ancestor's scale and the canvas scaler.
struct RectFrame {
  Rect rect;
  Vector2 scale{1.0f};

  // The rectangle's size in the widget's own units.
  Vector2 localSize() const {
    return {scale.x != 0.0f ? rect.width / scale.x : 0.0f, scale.y != 0.0f ? rect.height / scale.y : 0.0f};
  }
};

// Where text sits in its rectangle and where layout groups put their
// children: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
constexpr int EnumCount(TextAnchor) { return 9; }

}  // namespace engine
