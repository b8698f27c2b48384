/*
 * Hands the named button and axis bindings to the input system; the stick dead zone is not passed
 * on here.
 */
#include "engine/desktop/InputBindings.h"

#include "engine/platform/Input.h"

namespace engine {

void InputBindings::ApplyTo(InputSystem& input) const {
  for (const Button& b : buttons) {
    if (!b.name.empty()) input.BindButton(b.name, b.keys);
  }
  for (const Axis& a : axes) {
    if (!a.name.empty()) input.BindAxis(a.name, a.negative, a.positive);
  }
}

}  // namespace engine
