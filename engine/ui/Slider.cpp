/*
 * Turns a pointer position or a set value into a number within the range, and that number into
 * anchors for the fill and the handle. Pointer input runs through SetFromPointer and
 * SetNormalizedValue into SetValue, the one place that raises the event. RefreshVisuals reads the
 * stored value, so it has to run after value_ changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("direction", direction);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("value", value_);
}

// Loading writes value_ directly, past the setters, so it is brought into range here, without
// raising the event.
void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Constrain(value_);
  RefreshVisuals();
}

// NaN would pass through std::clamp unchanged, so it becomes minValue first. The limits are sorted
// because std::clamp needs the lower one first and minValue may be the larger.
float Slider::Constrain(float value) const {
  if (std::isnan(value)) value = minValue;
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  // A listener that sets the same value again stops here instead of raising the event without end.
  if (constrained == value_) return;
  value_ = constrained;
  RefreshVisuals();
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  RefreshVisuals();
}

// Equal limits would divide by zero, so they read 0. Swapped limits work: from 10 to 0, the value
// 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * Clamp01(normalized)); }

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

// Right to left over an area at x 100, 200 wide, a pointer at 150 gives t = 0.25, flipped to 0.75.
// Positions beyond the ends are clamped later, in SetNormalizedValue.
void Slider::SetFromPointer(const Vector2& position) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect area = rect->screenRect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const float length = vertical ? area.height : area.width;
  if (length == 0.0f) return;
  float t = vertical ? (position.y - area.y) / area.height : (position.x - area.x) / area.width;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::RefreshVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // Only the anchors along this axis change. At t = 0.25 reversed, the fill spans 0.75 to 1 and
  // the handle sits at 0.75.
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed ? 1.0f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace engine
