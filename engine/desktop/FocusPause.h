#pragma once

namespace engine {

class Runtime;

// What the window does when it loses and regains focus: the game pauses
// through the time scale (the scale it had is remembered and restored),
// held input is released so no key sticks down, and components hear
// OnApplicationPause (the game saves there).
class FocusPause {
public:
  void FocusLost(Runtime& runtime);
  void FocusGained(Runtime& runtime);
  bool paused() const { return paused_; }

private:
  float savedScale_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
