/*
 * Lays children out in a line, with one code path for rows and columns: vectors are indexed by a
 * main axis (along the line) and a cross axis. Arrange makes two passes, because the total length
 * must be known before the spare room can be shared out or the block aligned. PreferredSize
 * measures children the same way.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

void LinearLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("controlChildWidth", controlChildWidth);
  v("controlChildHeight", controlChildHeight);
  v("forceExpandWidth", forceExpandWidth);
  v("forceExpandHeight", forceExpandHeight);
}

Vector2 LinearLayoutGroup::PreferredSize() const {
  const int main = axis_;
  const int cross = 1 - axis_;
  Vector2 need(0.0f);
  int count = 0;
  ForEachLayoutChild([&](const RectTransform& child) {
    const Vector2 preferred = PreferredSizeOf(child);
    need[main] += preferred[main];
    // Lengths add up along the line, but across it the largest child decides.
    need[cross] = std::max(need[cross], preferred[cross]);
    ++count;
  });
  if (count > 1) need[main] += spacing * static_cast<float>(count - 1);
  return need + PaddingTotal();
}

void LinearLayoutGroup::Arrange(const Vector2& size) {
  const int main = axis_;
  const int cross = 1 - axis_;
  const bool control[2] = {controlChildWidth, controlChildHeight};
  const bool expand[2] = {forceExpandWidth, forceExpandHeight};
  const Vector2 inner = glm::max(size - PaddingTotal(), Vector2(0.0f));

  float used = 0.0f;
  int count = 0;
  ForEachLayoutChild([&](const RectTransform& child) {
    used += PreferredSizeOf(child)[main];
    ++count;
  });
  if (count == 0) return;
  used += spacing * static_cast<float>(count - 1);
  const float room = inner[main] - used;
  // With 320 inside and three children of 80 at spacing 10, 260 is used, so each child gets 60 / 3
  // = 20 more. Overflowing children are not shrunk.
  const float share = control[main] && expand[main] && room > 0.0f ? room / static_cast<float>(count) : 0.0f;
  // Shared-out room leaves nothing to align. Otherwise the whole block moves by the alignment, and
  // one that is too long starts at the padding.
  const float blockStart = share > 0.0f ? 0.0f : std::max(0.0f, room) * AlignmentFraction()[main];

  float at = PaddingStart()[main] + blockStart;
  ForEachLayoutChild([&](RectTransform& child) {
    const Vector2 preferred = PreferredSizeOf(child);
    Vector2 box;
    box[main] = preferred[main] + share;
    // A controlled child is stretched or capped to the inner size, while an uncontrolled one keeps
    // its preferred size even when that is larger.
    box[cross] =
        control[cross] ? (expand[cross] ? inner[cross] : std::min(preferred[cross], inner[cross])) : preferred[cross];
    Vector2 inset;
    inset[main] = at;
    // The difference is negative for a child that is too large, so a centred one spills equally
    // over both sides: 140 in 100 starts at -20.
    inset[cross] = PaddingStart()[cross] + (inner[cross] - box[cross]) * AlignmentFraction()[cross];
    child.SetInsetAndSize(inset, box);
    at += box[main] + spacing;
  });
}

}  // namespace engine
