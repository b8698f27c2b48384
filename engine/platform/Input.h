#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};  // pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

// What the game reads: virtual axes and buttons by name ("Horizontal",
// "Vertical", "Jump", "Fire1", "NextWeapon"), keys by name ("W", "Space",
// "Escape", "F1"), the pointer, touches and device acceleration. States
// are latched once per frame, so "went down" holds for exactly one frame.
class Input {
public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // 0 left (and the first touch), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static Vector3 acceleration();
};

struct InputFrame;
class InputSystem;

// Sees each frame's input right after it is latched, before any game code
// reads it: a recorder copies it, a replay overwrites it.
class InputFrameHook {
public:
  virtual ~InputFrameHook() = default;
  virtual void OnInputLatched(InputSystem& input) = 0;
};

// The input state behind Input. Backends (the scripted one that tests and
// the console drive, and the window's devices) write raw state at any time;
// OnFrameStart latches it for the frame.
class InputSystem final : public EngineSystem {
public:
  InputSystem();
  int Order() const override { return -1000; }  // before every other system
  void OnFrameStart() override;

  // ---- raw state writers (backends) ------------------------------------
  // An axis value set here overrides the keys bound to it until cleared.
  void SetAxis(std::string_view name, float value);
  void ClearAxis(std::string_view name);
  // A press released before the next latch still shows for that frame.
  void SetButton(std::string_view name, bool held);
  // Down in the next frame, up in the one after.
  void PressButton(std::string_view name);
  void SetKey(std::string_view key, bool held);
  void PressKey(std::string_view key);
  void SetPointer(int button, bool held);
  void PressPointer(int button);
  void SetPointerPosition(const Vector2& pixels);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void SetAcceleration(const Vector3& a) { acceleration_ = a; }
  // Drops every held state (the window lost focus).
  void ReleaseAll();

  // ---- bindings -----------------------------------------------------------
  void BindButton(std::string button, std::vector<std::string> keys);
  void BindAxis(std::string axis, std::vector<std::string> negativeKeys, std::vector<std::string> positiveKeys);
  bool IsKnownButton(std::string_view name) const;
  bool IsKnownAxis(std::string_view name) const;

  // ---- recording and replay ---------------------------------------------
  // One hook at a time; null removes it. The hook must outlive its use.
  void SetFrameHook(InputFrameHook* hook) { hook_ = hook; }
  // The latched state of this frame (reuses `out`'s storage).
  void CaptureFrame(InputFrame& out) const;
  // Makes `frame` this frame's latched state; "went down" and "went up"
  // still compare with the previous frame.
  void ApplyFrame(const InputFrame& frame);

  // ---- latched state (what Input reads) ---------------------------------
  float Axis(std::string_view name) const;
  bool Button(std::string_view name, int query) const;  // 0 held, 1 down, 2 up
  bool Key(std::string_view key, int query) const;
  bool Pointer(int button, int query) const;
  const Vector2& pointerPosition() const { return pointerPosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const Vector3& acceleration() const { return acceleration_; }

private:
  struct Switch {
    bool raw = false;     // held by the backend
    int pressFrames = 0;  // a scripted press still to show
    bool held = false;    // latched for this frame
    bool wasHeld = false;
    bool Down() const { return held && !wasHeld; }
    bool Up() const { return !held && wasHeld; }
    bool Query(int q) const { return q == 0 ? held : q == 1 ? Down() : Up(); }
    void Latch(bool extra);
    void Set(bool down);
  };
  struct AxisBinding {
    std::vector<std::string> negative;
    std::vector<std::string> positive;
  };
  using Table = std::unordered_map<std::string, Switch>;
  static Switch& At(Table& table, std::string_view name);
  static const Switch* Find(const Table& table, std::string_view name);
  bool AnyKeyHeld(const std::vector<std::string>& keys) const;

  Table keys_;
  Table buttons_;
  Switch pointer_[3];
  std::unordered_map<std::string, std::vector<std::string>> buttonKeys_;
  std::unordered_map<std::string, AxisBinding> axisKeys_;
  std::unordered_map<std::string, float> scriptedAxes_;
  std::unordered_map<std::string, float> axes_;
  Vector2 pointerPosition_{0.0f};
  std::vector<Touch> touches_;
  Vector3 acceleration_{0.0f, -1.0f, 0.0f};
  InputFrameHook* hook_ = nullptr;
};

}  // namespace engine
