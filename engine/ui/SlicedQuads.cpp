#include "engine/ui/SlicedQuads.h"

#include <algorithm>

namespace engine {
namespace {

// The factor both borders of one axis take so that together they fit in
// `length`.
float FitFactor(float before, float after, float length) {
  const float sum = before + after;
  return sum > length && sum > 0.0f ? length / sum : 1.0f;
}

// The four cuts along one axis: the outer edges and the two inner lines.
std::array<float, 4> Cuts(float lo, float hi, float before, float after) {
  const float fit = FitFactor(before, after, hi - lo);
  const float first = lo + before * fit;
  // Rounding must not let the inner lines cross when the borders fill the
  // whole length.
  const float second = std::max(first, hi - after * fit);
  return {lo, first, second, hi};
}

}  // namespace

SlicedQuads SliceRect(const Rect& rect, const Vector4& border, const Vector4& uvBorder, bool fillCenter) {
  const std::array<float, 4> xs = Cuts(rect.xMin(), rect.xMax(), border.x, border.z);
  const std::array<float, 4> ys = Cuts(rect.yMin(), rect.yMax(), border.y, border.w);
  const std::array<float, 4> us = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
  const std::array<float, 4> vs = {0.0f, uvBorder.y, 1.0f - uvBorder.w, 1.0f};
  SlicedQuads out;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      if (!fillCenter && row == 1 && column == 1) continue;
      const float width = xs[column + 1] - xs[column], height = ys[row + 1] - ys[row];
      if (width <= 0.0f || height <= 0.0f) continue;
      out.quads[out.count++] = {{xs[column], ys[row], width, height},
                                {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}};
    }
  }
  return out;
}

}  // namespace engine
