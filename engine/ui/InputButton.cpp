/*
 * Merges two sources of a press, the pointer's events and an extra finger polled in Update, into
 * one held state. Each change ends in Refresh, which sets the pressed look and calls Hold. Hold
 * tells the input system only about changes, using holding_ as the last state sent.
 */
#include "engine/ui/InputButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void InputButton::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("button", button);
}

void InputButton::OnDisable() {
  pointerHeld_ = false;
  finger_.Reset();
  // Releases the named button directly, so it does not stay down in the input system after the
  // widget is disabled.
  Hold(false);
  Selectable::OnDisable();
}

void InputButton::Update() {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  if (!AcceptsPointer()) {
    pointerHeld_ = false;
    finger_.Reset();
    Refresh();
    return;
  }
  finger_.Update(rect->screenRect());
  Refresh();
}

void InputButton::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  pointerHeld_ = true;
  Refresh();
}

void InputButton::OnPointerUp(const PointerEventData& event) {
  Selectable::OnPointerUp(event);
  pointerHeld_ = false;
  Refresh();
}

void InputButton::Refresh() {
  // Either source is enough: lifting the pointer while the tracked finger stays down keeps the
  // button held.
  const bool held = pointerHeld_ || finger_.tracking();
  if (held != isPressed()) SetPressed(held);
  Hold(held);
}

void InputButton::Hold(bool held) {
  if (held == holding_ || button.empty()) return;
  holding_ = held;
  if (InputSystem* input = Runtime::Current().FindSystem<InputSystem>()) input->SetButton(button, held);
}

}  // namespace engine
