/*
 * Turns a pointer click into the two click events, provided the button accepts the pointer.
 */
#include "engine/ui/Button.h"

namespace engine {

Event<>& Button::AnyClick() {
  static Event<> event;
  return event;
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  if (!AcceptsPointer()) return;
  AnyClick().Raise();
  onClick.Raise();
}

}  // namespace engine
