#include "engine/ui/InputButton.h"

#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"

namespace engine {

void InputButton::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("button", button);
}

void InputButton::OnDisable() {
  Hold(false);
  Selectable::OnDisable();
}

void InputButton::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  Hold(true);
}

void InputButton::OnPointerUp(const PointerEventData& event) {
  Selectable::OnPointerUp(event);
  Hold(false);
}

void InputButton::Hold(bool held) {
  if (held == holding_ || button.empty()) return;
  holding_ = held;
  if (InputSystem* input = Runtime::Current().FindSystem<InputSystem>()) input->SetButton(button, held);
}

}  // namespace engine
