/*
 * Brings loaded display values into usable ranges and takes the mouse click off the buttons while
 * touch controls are shown.
 */
#include "engine/desktop/DisplaySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/InputBindings.h"

namespace engine {

void DisplaySettings::Sanitise() {
  if (frameRateCap != 0 && frameRateCap != 30 && frameRateCap != 60) frameRateCap = 60;
  // NaN would pass through clamp unchanged, so it is caught first.
  renderScale = std::isfinite(renderScale) ? std::clamp(renderScale, 0.25f, 2.0f) : 1.0f;
  width = std::clamp(width, 320, 7680);
  height = std::clamp(height, 240, 4320);
}

void DisplaySettings::FreePointerFromButtons(InputBindings& bindings) const {
  if (!touchControls) return;
  for (InputBindings::Button& button : bindings.buttons) std::erase(button.keys, std::string("Mouse0"));
}

}  // namespace engine
