#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// One textured rectangle of an image: where it goes (drawing space) and
// which part of the sprite it shows, as fractions of the sprite's size
// with y growing up from its bottom row (the same way round as `rect`).
struct UiQuad {
  Rect rect;
  Rect uv;
};

// The quads of one sliced image: at most nine, held in place so building
// them every frame allocates nothing.
struct SlicedQuads {
  std::array<UiQuad, 9> quads{};
  std::size_t count = 0;

  const UiQuad* begin() const { return quads.data(); }
  const UiQuad* end() const { return quads.data() + count; }
};

// Cuts `rect` along `border` (left, bottom, right, top; drawing units, not
// negative): the corners keep their size, the edges stretch along their
// side and the centre both ways. `uvBorder` holds the same insets as
// fractions of the sprite. A rectangle narrower or lower than its two
// borders shrinks them in proportion, so no quad turns inside out. Without
// `fillCenter` the middle stays empty (frames, outlines). Quads of no area
// are left out.
SlicedQuads SliceRect(const Rect& rect, const Vector4& border, const Vector4& uvBorder, bool fillCenter);

}  // namespace engine
