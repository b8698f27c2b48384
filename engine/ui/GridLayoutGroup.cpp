/*
 * Arranges children in equal cells, wrapped into rows. Measuring and placing share one path: a
 * width gives the column count, and that with the child count gives the block's size.
 * PreferredSize takes the width from the current rectangle, while Arrange takes it from the size
 * it is handed, so the two agree when those widths match.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"

namespace engine {

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("columnCount", columnCount);
}

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
  if (columnCount > 0) return columnCount;
  const float step = cellSize.x + spacing.x;
  if (step <= 0.0f) return 1;
  // A row of n cells has n - 1 gaps, so one extra spacing makes the width n whole steps: with
  // cells of 100 and spacing 10, a width of 320 gives 330 / 110 = 3 columns.
  return std::max(1, SaturatingInt(std::floor((innerWidth + spacing.x) / step)));
}

int GridLayoutGroup::ChildCount() const {
  int count = 0;
  ForEachLayoutChild([&](const RectTransform&) { ++count; });
  return count;
}

Vector2 GridLayoutGroup::BlockSize(int columns, int count) const {
  // With no children the gap count below would be -1 and give a negative size.
  if (count == 0) return Vector2(0.0f);
  const int used = std::min(columns, count);
  // Rounds up, so a part-filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  return {static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

Vector2 GridLayoutGroup::PreferredSize() const {
  // A flexible grid wraps at its current width.
  const RectTransform* own = GetComponent<RectTransform>();
  const float width = own ? own->size().x - PaddingTotal().x : 0.0f;
  return BlockSize(ColumnsFor(width), ChildCount()) + PaddingTotal();
}

void GridLayoutGroup::Arrange(const Vector2& size) {
  const Vector2 inner = glm::max(size - PaddingTotal(), Vector2(0.0f));
  const int columns = ColumnsFor(inner.x);
  const Vector2 block = BlockSize(columns, ChildCount());
  // A block larger than the inner area leaves no room to align, so it starts at the padding and
  // overflows right and down.
  const Vector2 start = PaddingStart() + glm::max(inner - block, Vector2(0.0f)) * AlignmentFraction();
  int index = 0;
  ForEachLayoutChild([&](RectTransform& child) {
    const int row = index / columns;
    const int column = index % columns;
    const Vector2 cell(static_cast<float>(column), static_cast<float>(row));
    child.SetInsetAndSize(start + cell * (cellSize + spacing), cellSize);
    ++index;
  });
}

}  // namespace engine
