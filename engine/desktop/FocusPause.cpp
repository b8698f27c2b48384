#include "engine/desktop/FocusPause.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace engine {

void FocusPause::FocusLost(Runtime& runtime) {
  // A second loss without a gain between must not remember the paused 0.
  if (paused_) return;
  paused_ = true;
  savedScale_ = runtime.time().timeScale;
  runtime.time().timeScale = 0.0f;
  runtime.System<InputSystem>().ReleaseAll();
  runtime.NotifyApplicationPause(true);
}

void FocusPause::FocusGained(Runtime& runtime) {
  if (!paused_) return;
  paused_ = false;
  // If the game chose another scale meanwhile (a pause menu), keep its choice.
  if (runtime.time().timeScale == 0.0f) runtime.time().timeScale = savedScale_;
  runtime.NotifyApplicationPause(false);
}

}  // namespace engine
