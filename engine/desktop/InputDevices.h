#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The window's real devices feeding the input layer: keyboard (by physical
// key), mouse (buttons are also keys "Mouse0".."Mouse2"), touch screens (the
// first finger also works the pointer), and
// SDL game controllers — the left stick drives "Horizontal" and
// "Vertical", buttons and triggers are keys ("GamepadA",
// "GamepadRightTrigger"), and the right stick tilts the device acceleration
// the way a phone's tilt would.
class InputDevices {
public:
  explicit InputDevices(float stickDeadZone = 0.2f);
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Feeds one event; windowWidth/Height turn positions into pixels with
  // the origin at the bottom-left. True when the event was input.
  bool Handle(const SDL_Event& event, InputSystem& input, int windowWidth, int windowHeight);
  // Once per frame, before the runtime samples input: sticks and touches.
  void BeginFrame(InputSystem& input);
  // Everything let go (focus lost): held keys, touches, sticks.
  void ReleaseAll(InputSystem& input);

  // The acceleration a stick deflection stands for: resting is (0, -1, 0).
  static Vector3 TiltFromStick(float x, float y);

private:
  struct Finger {
    Touch touch;
    std::int64_t sdlId = 0;
    bool shownBegan = false;
    bool moved = false;
    bool ended = false;
    bool gone = false;
  };
  void UpdateSticks(InputSystem& input);

  float deadZone_;
  std::unordered_map<std::int32_t, _SDL_GameController*> controllers_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touchScratch_;
  float axes_[6] = {0, 0, 0, 0, 0, 0};
  bool triggerHeld_[2] = {false, false};
  bool stickOverrides_ = false;
  bool touchHoldsPointer_ = false;
};

}  // namespace engine
