/*
 * Turns a drag on a rectangle into two input axis values and a knob offset. Pointer events and the
 * finger tracker polled in Update both end in Deflect, and Release undoes what Deflect set. The
 * shared dragged_ flag, read together with the tracker's state, tells which of the two drives, so
 * one cannot move or drop the stick while the other holds it.
 */
#include "engine/ui/VirtualStick.h"

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"

namespace engine {

void VirtualStick::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("horizontalAxis", horizontalAxis);
  v("verticalAxis", verticalAxis);
  v("knob", knob);
}

void VirtualStick::OnDisable() {
  Release();
  Selectable::OnDisable();
}

void VirtualStick::Update() {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  if (!AcceptsPointer()) {
    Release();
    return;
  }
  // Whichever took the stick first, the pointer or a finger, drives it.
  if (dragged_ && !finger_.tracking()) return;
  switch (finger_.Update(rect->screenRect())) {
    case FingerTracker::Change::Pressed:
      dragged_ = true;
      SetPressed(true);
      [[fallthrough]];
    case FingerTracker::Change::Moved:
      Deflect(finger_.position());
      break;
    case FingerTracker::Change::Released:
      Release();
      break;
    case FingerTracker::Change::None:
      break;
  }
}

void VirtualStick::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (finger_.tracking()) return;
  dragged_ = true;
  Deflect(event.position);
}

void VirtualStick::OnDrag(const PointerEventData& event) {
  if (dragged_ && !finger_.tracking()) Deflect(event.position);
}

void VirtualStick::OnPointerUp(const PointerEventData& event) {
  Selectable::OnPointerUp(event);
  // A pointer lifted elsewhere must not drop a stick that a tracked finger still holds.
  if (!finger_.tracking()) Release();
}

void VirtualStick::Deflect(const Vector2& screenPosition) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect area = rect->screenRect();
  const Vector2 half = area.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  // Each axis is scaled by its own half extent. In a 200 by 200 rectangle, a touch 100 right and
  // 100 up gives (1, 1), which the next step shortens to about (0.71, 0.71).
  Vector2 offset = (screenPosition - area.center()) / half;
  // Past the rim the stick stays at full deflection in that direction.
  if (const float length = glm::length(offset); length > 1.0f) offset /= length;
  value_ = offset;
  InputSystem& input = Runtime::Current().System<InputSystem>();
  input.SetAxis(horizontalAxis, value_.x);
  input.SetAxis(verticalAxis, value_.y);
  if (RectTransform* k = knob.Get()) k->anchoredPosition = value_ * (rect->size() * 0.5f);
}

void VirtualStick::Release() {
  finger_.Reset();
  // Update calls this every frame while the stick refuses the pointer, so an idle stick must leave
  // the axes alone.
  if (!dragged_) return;
  dragged_ = false;
  SetPressed(false);
  value_ = Vector2(0.0f);
  if (InputSystem* input = Runtime::Current().FindSystem<InputSystem>()) {
    input->ClearAxis(horizontalAxis);
    input->ClearAxis(verticalAxis);
  }
  if (RectTransform* k = knob.Get()) k->anchoredPosition = Vector2(0.0f);
}

}  // namespace engine
