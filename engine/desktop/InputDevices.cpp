/*
 * Turns SDL events into keys, pointer, touches and axes of the input layer. Handle passes keys and
 * mouse on at once, but only records fingers and stick positions; BeginFrame then publishes those
 * once per frame, so a touch goes through its phases one frame at a time. Flags remember what a
 * stick, trigger or finger last set, so that it is undone once and other devices are not
 * overwritten each frame. ReleaseAll clears this state together with the input layer's.
 */
#include "engine/desktop/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/desktop/KeyNames.h"

namespace engine {
namespace {

constexpr const char* kMouseKeys[3] = {"Mouse0", "Mouse1", "Mouse2"};

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1 and are dropped.
int PointerIndex(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The raw range reaches -32768, which divides to just below -1, hence the clamp.
float StickValue(std::int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Capped at 0.9 so that a stick can still get out of its dead zone.
InputDevices::InputDevices(float stickDeadZone) : deadZone_(std::clamp(stickDeadZone, 0.0f, 0.9f)) {}

InputDevices::~InputDevices() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

Vector3 InputDevices::TiltFromStick(float x, float y) {
  // A full deflection tilts the device by 60 degrees.
  const float ax = std::clamp(x, -1.0f, 1.0f) * 1.047f, ay = std::clamp(y, -1.0f, 1.0f) * 1.047f;
  // At rest this is (0, -1, 0); x = 1 with y = 0 gives about (0.87, -0.5, 0).
  return {std::sin(ax), -std::cos(ax) * std::cos(ay), std::sin(ay)};
}

bool InputDevices::Handle(const SDL_Event& e, InputSystem& input, int windowWidth, int windowHeight) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is taken as input but does not press the key again.
      if (e.key.repeat) return true;
      const std::string_view name = KeyNameForScancode(e.key.keysym.scancode);
      if (!name.empty()) input.SetKey(name, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events
      const int index = PointerIndex(e.button.button);
      if (index < 0) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      input.SetPointer(index, down);
      input.SetKey(kMouseKeys[index], down);
      // SDL counts y down from the top: in a window 720 high, y = 700 becomes 20.
      input.SetPointerPosition({static_cast<float>(e.button.x), static_cast<float>(windowHeight - e.button.y)});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.SetPointerPosition({static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y)});
      return true;
    case SDL_FINGERDOWN: {
      Finger f;
      f.sdlId = static_cast<std::int64_t>(e.tfinger.fingerId);
      // Like a phone: the lowest id no finger on the screen holds.
      int id = 0;
      // With 0 and 2 in use, a new finger gets 1. A lifted finger keeps its id until BeginFrame
      // has shown it as Ended.
      while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& o) { return o.touch.fingerId == id; }))
        ++id;
      f.touch.fingerId = id;
      f.touch.position = {e.tfinger.x * static_cast<float>(windowWidth),
                          (1.0f - e.tfinger.y) * static_cast<float>(windowHeight)};
      f.touch.phase = TouchPhase::Began;
      fingers_.push_back(f);
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      for (Finger& f : fingers_) {
        // An ended finger may still wait in the list while SDL gives its id to a new touch, so it
        // is passed over.
        if (f.sdlId != static_cast<std::int64_t>(e.tfinger.fingerId) || f.ended) continue;
        f.touch.position = {e.tfinger.x * static_cast<float>(windowWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(windowHeight)};
        if (e.type == SDL_FINGERUP) {
          // Only marked here, because BeginFrame still has to show Ended, and Began before it for
          // a quick tap.
          f.ended = true;
        } else {
          f.moved = true;
        }
        break;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event carries a device index, but the removed event carries the instance id,
        // so the map is keyed by the latter.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        controllers_[id] = c;
        const char* name = SDL_GameControllerName(c);
        Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A pad that is gone sends no button releases, so everything is let go, keys and touches
        // from other devices included.
        ReleaseAll(input);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string_view name = GamepadButtonName(e.cbutton.button);
      if (!name.empty()) input.SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < 6) axes_[e.caxis.axis] = StickValue(e.caxis.value);
      return true;
    default:
      return false;
  }
}

void InputDevices::UpdateSticks(InputSystem& input) {
  // SDL's stick y grows downwards; negated, up is positive.
  const float x = axes_[SDL_CONTROLLER_AXIS_LEFTX], y = -axes_[SDL_CONTROLLER_AXIS_LEFTY];
  // The dead zone is a circle: at 0.2, a stick at (0.15, 0.15) is outside it, with a length of
  // about 0.21.
  if (std::hypot(x, y) > deadZone_) {
    input.SetAxis("Horizontal", x);
    input.SetAxis("Vertical", y);
    stickOverrides_ = true;
  } else if (stickOverrides_) {
    // Back in the dead zone: the keys bound to the axes count again.
    input.ClearAxis("Horizontal");
    input.ClearAxis("Vertical");
    stickOverrides_ = false;
  }
  const char* triggers[2] = {"GamepadLeftTrigger", "GamepadRightTrigger"};
  for (int i = 0; i < 2; ++i) {
    // The two trigger axes follow each other in SDL's numbering. More than half way down counts as
    // held, and the key is set only on a change.
    const bool held = axes_[SDL_CONTROLLER_AXIS_TRIGGERLEFT + i] > 0.5f;
    if (held != triggerHeld_[i]) input.SetKey(triggers[i], held);
    triggerHeld_[i] = held;
  }
  if (!controllers_.empty()) {
    float rx = axes_[SDL_CONTROLLER_AXIS_RIGHTX], ry = -axes_[SDL_CONTROLLER_AXIS_RIGHTY];
    if (std::hypot(rx, ry) <= deadZone_) rx = ry = 0.0f;
    input.SetAcceleration(TiltFromStick(rx, ry));
  }
}

void InputDevices::BeginFrame(InputSystem& input) {
  UpdateSticks(input);
  // A finger shows Began once, then Moved or Stationary, then Ended once
  // (a tap shorter than a frame still shows Began before Ended).
  touchScratch_.clear();
  for (Finger& f : fingers_) {
    // A tap that starts and ends between two frames shows Began in the first, then Ended in the
    // next, and is then removed.
    if (!f.shownBegan) {
      f.touch.phase = TouchPhase::Began;
      f.shownBegan = true;
    } else if (f.ended) {
      f.touch.phase = TouchPhase::Ended;
      f.gone = true;
    } else {
      f.touch.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    f.moved = false;
    touchScratch_.push_back(f.touch);
  }
  input.SetTouches(touchScratch_);
  // The first finger is also the pointer, as on a phone: buttons and other
  // widgets that read the mouse work by touch.
  const auto first =
      std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.touch.fingerId == 0; });
  // Only id 0 works the pointer: if that finger lifts while another stays down, the pointer is
  // released and waits for a new touch with id 0.
  const bool held = first != fingers_.end() && !first->gone;
  if (first != fingers_.end()) input.SetPointerPosition(first->touch.position);
  // Sent only on a change, or a mouse button held without any touch would be released every frame.
  if (held != touchHoldsPointer_) input.SetPointer(0, held);
  touchHoldsPointer_ = held;
  // Removed last, since the pointer above still needs the ended finger's final position.
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
}

// Clears the state kept here as well, or the next BeginFrame would publish the old touches and
// sticks again. Controllers stay open, and a stick held still reads as centred until it sends
// another motion event.
void InputDevices::ReleaseAll(InputSystem& input) {
  fingers_.clear();
  touchHoldsPointer_ = false;
  input.SetTouches({});
  std::fill(std::begin(axes_), std::end(axes_), 0.0f);
  triggerHeld_[0] = triggerHeld_[1] = false;
  if (stickOverrides_) {
    input.ClearAxis("Horizontal");
    input.ClearAxis("Vertical");
    stickOverrides_ = false;
  }
  input.ReleaseAll();
}

}  // namespace engine
