#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), `spacing`
// apart. A group that controls its children's size along an axis gives
// them their preferred size there, and with force-expand shares out the
// room left over (along the row) or stretches them (across it).
class LinearLayoutGroup : public LayoutGroup {
public:
  void Fields(FieldVisitor& v) override;

  float spacing = 0.0f;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool forceExpandWidth = true;
  bool forceExpandHeight = true;

  Vector2 PreferredSize() const override;
  void Arrange(const Vector2& size) override;

protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
  int axis_;  // 0 a row, 1 a column
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
