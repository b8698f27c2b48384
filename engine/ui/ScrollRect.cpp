/*
 * Scrolls by moving the content's anchoredPosition.y between 0 and the height that does not fit
 * the viewport. Drags and normalized positions are both converted to that distance and passed to
 * SetScrolled, which clamps it, stores it and raises the event. The range is computed afresh from
 * the current rectangles on each call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void ScrollRect::Fields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("vertical", vertical);
}

float ScrollRect::viewportHeight() const {
  if (const RectTransform* view = viewport.Get()) return view->size().y;
  const RectTransform* own = GetComponent<RectTransform>();
  return own ? own->size().y : 0.0f;
}

float ScrollRect::scrollableHeight() const {
  const RectTransform* box = content.Get();
  return box ? std::max(0.0f, box->size().y - viewportHeight()) : 0.0f;
}

float ScrollRect::contentPreferredHeight() const {
  const RectTransform* box = content.Get();
  if (box == nullptr) return 0.0f;
  // Asks an active group directly, so the result does not depend on the rectangle having been
  // fitted to its content yet.
  if (const LayoutGroup* group = box->GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
    return group->PreferredSize().y;
  }
  return box->size().y;
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* box = content.Get();
  const float range = scrollableHeight();
  if (box == nullptr || range <= 0.0f) return 1.0f;
  // Runs opposite to the distance: 1 is unscrolled and 0 fully scrolled, so 100 out of a range of
  // 400 gives 0.75.
  return Clamp01(1.0f - box->anchoredPosition.y / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (std::isnan(position)) return;
  SetScrolled((1.0f - Clamp01(position)) * scrollableHeight());
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const RectTransform* box = content.Get();
  if (box == nullptr) return;
  const float pixelsPerUnit = FrameOf(box->gameObject()).scale.y;
  // Guards the division for content scaled to nothing.
  if (pixelsPerUnit == 0.0f) return;
  // Drag deltas are in pixels and the position in units: 20 pixels at scale 2 move the content by
  // 10.
  SetScrolled(box->anchoredPosition.y + event.delta.y / pixelsPerUnit);
}

void ScrollRect::SetScrolled(float scrolled) {
  RectTransform* box = content.Get();
  if (box == nullptr) return;
  // scrollableHeight is at least 0, so the clamp's bounds are in order; content that fits is held
  // at 0.
  const float clamped = std::clamp(scrolled, 0.0f, scrollableHeight());
  // Pulling further at either end changes nothing and raises no event.
  if (clamped == box->anchoredPosition.y) return;
  box->anchoredPosition.y = clamped;
  onValueChanged.Raise(verticalNormalizedPosition());
}

}  // namespace engine
