#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row from the upper left. With a
// column count the grid has that many columns; with 0 as many as fit.
class GridLayoutGroup final : public LayoutGroup {
public:
  void Fields(FieldVisitor& v) override;

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f};
  int columnCount = 0;

  Vector2 PreferredSize() const override;
  void Arrange(const Vector2& size) override;

private:
  int ColumnsFor(float innerWidth) const;
  int ChildCount() const;
  Vector2 BlockSize(int columns, int count) const;
};

}  // namespace engine
