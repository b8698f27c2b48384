#pragma once

#include "app/GameSession.h"

namespace app {

// Opens the window, starts the session and plays it: real frame times, the
// frame-rate cap
// and render scale from the display settings, input devices, focus pause,
// F10 debug overlay, F11 / Alt+Enter full-screen; with --screenshot the
// last frame is written as a PNG. Returns the process exit code.
int RunWindowed(GameSession& session);

}  // namespace app
