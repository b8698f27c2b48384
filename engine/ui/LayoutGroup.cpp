/*
 * Holds what the layout groups share: fitting a group to its content, measuring a child and
 * turning an alignment into fractions. Measuring recurses through PreferredSize when a child is
 * itself an active group.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

void LayoutGroup::Fields(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
  v("fitWidth", fitWidth);
  v("fitHeight", fitHeight);
}

void LayoutGroup::FitToContent(const Vector2& parentSize) {
  if (!fitWidth && !fitHeight) return;
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Vector2 preferred = PreferredSize();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !fitWidth : !fitHeight) continue;
    // A side's length is the anchor span times the parent's plus sizeDelta, solved here for
    // sizeDelta: stretched over a parent of 300 with 200 preferred, it becomes -100.
    rect->sizeDelta[axis] = preferred[axis] - (rect->anchorMax[axis] - rect->anchorMin[axis]) * parentSize[axis];
  }
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  if (const LayoutGroup* group = child.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
    return group->PreferredSize();
  }
  return glm::max(child.sizeDelta, Vector2(0.0f));
}

Vector2 LayoutGroup::AlignmentFraction() const {
  const int index = static_cast<int>(childAlignment);
  // The nine anchors run row by row, so index 5 is column 2, row 1 and gives (1, 0.5).
  const int column = std::clamp(index, 0, 8) % 3;
  const int row = std::clamp(index, 0, 8) / 3;
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace engine
