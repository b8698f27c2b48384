#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace engine {

struct InputBindings;

// How the window shows the game (content/settings/display.json, and the
// player's copy in <data>/settings/display.json):
//   frameRateCap  30, 60, or 0 for uncapped
//   renderScale   the scene's resolution as a share of the window's (0.25..2)
//   fullscreen    start in desktop full-screen (F11 or Alt+Enter toggles)
//   width, height the window's size in windowed mode
//   vsync         wait for the display's refresh as well
//   touchControls show the phone's on-screen controls in the window too
struct DisplaySettings {
  int frameRateCap = 60;
  float renderScale = 1.0f;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = false;
  bool touchControls = false;

  template <class V>
  void Fields(V& v) {
    v("frameRateCap", frameRateCap);
    v("renderScale", renderScale);
    v("fullscreen", fullscreen);
    v("width", width);
    v("height", height);
    v("vsync", vsync);
    v("touchControls", touchControls);
  }
  // Out-of-range values brought back to ones the window can use (an
  // unknown cap reads 60).
  void Sanitise();
  // With the touch controls shown, a press of the pointer (mouse or
  // finger) works them and is no key of any button: else every drag of
  // the on-screen stick would also attack through the click binding.
  void FreePointerFromButtons(InputBindings& bindings) const;
  // Seconds a frame should last at least (0: uncapped).
  double MinimumFrameSeconds() const { return frameRateCap > 0 ? 1.0 / frameRateCap : 0.0; }
};

}  // namespace engine
