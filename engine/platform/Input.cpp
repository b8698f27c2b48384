/*
 * Turns raw key, button and pointer changes into a state that stays fixed for a whole frame.
 * Setters and presses change the raw side of each switch at any moment; OnFrameStart() latches
 * them into held and previous values, derives buttons and axes from the keys, and then calls the
 * hook. The static Input functions read the current Runtime's InputSystem, so they need a running
 * Runtime, and a change made during a frame shows after the next latch.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

InputSystem& Sys() { return Runtime::Current().System<InputSystem>(); }

}  // namespace

float Input::GetAxis(std::string_view name) { return Sys().Axis(name); }
// The number selects the query: 0 for the plain form, 1 for Down and 2 for Up, the same for
// buttons, keys and pointer.
bool Input::GetButton(std::string_view name) { return Sys().Button(name, 0); }
bool Input::GetButtonDown(std::string_view name) { return Sys().Button(name, 1); }
bool Input::GetButtonUp(std::string_view name) { return Sys().Button(name, 2); }
bool Input::GetKey(std::string_view key) { return Sys().Key(key, 0); }
bool Input::GetKeyDown(std::string_view key) { return Sys().Key(key, 1); }
bool Input::GetKeyUp(std::string_view key) { return Sys().Key(key, 2); }
bool Input::GetMouseButton(int button) { return Sys().Pointer(button, 0); }
bool Input::GetMouseButtonDown(int button) { return Sys().Pointer(button, 1); }
bool Input::GetMouseButtonUp(int button) { return Sys().Pointer(button, 2); }
Vector2 Input::mousePosition() { return Sys().pointerPosition(); }
int Input::touchCount() { return static_cast<int>(Sys().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& touches = Sys().touches();
  // An index out of range, including any index when there are no touches, gives a default Touch.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}
Vector3 Input::acceleration() { return Sys().acceleration(); }

InputSystem::InputSystem() {
  // The desktop defaults; the window's key-binding settings replace them.
  BindAxis("Horizontal", {"A", "Left"}, {"D", "Right"});
  // Negative keys come first: S or Down gives -1, W or Up gives 1.
  BindAxis("Vertical", {"S", "Down"}, {"W", "Up"});
  BindButton("Jump", {"Space"});
  BindButton("Fire1", {"LeftCtrl", "Mouse0"});
  BindButton("NextWeapon", {"Q", "Tab"});
  BindButton("Submit", {"Return"});
  BindButton("Cancel", {"Escape"});
}

// Must run once per frame, because wasHeld is the previous latch and a press is seen by comparing
// the two. For a tap that began and ended between frames, raw is false and pressFrames is 1: this
// latch gives held = true, the next gives held = false with wasHeld = true.
void InputSystem::Switch::Latch(bool extra) {
  wasHeld = held;
  held = raw || extra || pressFrames > 0;
  if (pressFrames > 0) --pressFrames;
}

void InputSystem::Switch::Set(bool down) {
  // A press let go before the frame latches still shows for one frame:
  // a quick tap must not vanish between two frames.
  if (down && !raw) pressFrames = std::max(pressFrames, 1);
  // Repeating Set(true) while raw is already true does not start another one-frame press.
  raw = down;
}

// Creates a released switch when the name is new; Find() does not, so asking about an unknown name
// leaves the table as it was.
InputSystem::Switch& InputSystem::At(Table& table, std::string_view name) { return table[std::string(name)]; }

const InputSystem::Switch* InputSystem::Find(const Table& table, std::string_view name) {
  const auto it = table.find(std::string(name));
  return it == table.end() ? nullptr : &it->second;
}

bool InputSystem::AnyKeyHeld(const std::vector<std::string>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
    const Switch* s = Find(keys_, k);
    return s && s->held;
  });
}

// The order matters: keys read the latched pointer, buttons read the latched keys, and axes read
// the keys as well. Latching a button before its keys would make it lag one frame behind.
void InputSystem::OnFrameStart() {
  for (Switch& p : pointer_) p.Latch(false);
  // "Mouse0" is a key name too, so buttons can bind the pointer.
  At(keys_, "Mouse0");
  // The entry for "Mouse0" was created just above, so this loop reaches it even if nobody ever set
  // it as a key.
  for (auto& [name, key] : keys_) key.Latch(name == "Mouse0" && pointer_[0].held);
  // Gives each bound button a switch, so that the next loop latches it before anything has set it
  // directly.
  for (auto& [name, keys] : buttonKeys_) At(buttons_, name);
  for (auto& [name, button] : buttons_) {
    const auto bound = buttonKeys_.find(name);
    // A button is held through its own switch or through any one of its keys; one without a
    // binding depends on its switch alone.
    button.Latch(bound != buttonKeys_.end() && AnyKeyHeld(bound->second));
  }
  for (auto& [name, binding] : axisKeys_) {
    // Opposite keys cancel: D alone gives 1, A alone gives -1, both together give 0.
    const float value = (AnyKeyHeld(binding.positive) ? 1.0f : 0.0f) - (AnyKeyHeld(binding.negative) ? 1.0f : 0.0f);
    axes_[name] = value;
  }
  // Goes last so that a scripted value overrides the keys.
  for (const auto& [name, value] : scriptedAxes_) axes_[name] = value;
  // The hook sees the finished state of this frame.
  if (hook_) hook_->OnInputLatched(*this);
}

void InputSystem::SetAxis(std::string_view name, float value) {
  // The value lasts until ClearAxis() and is limited to the range keys can give: 2.5 is stored as
  // 1.
  scriptedAxes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void InputSystem::ClearAxis(std::string_view name) { scriptedAxes_.erase(std::string(name)); }

void InputSystem::SetButton(std::string_view name, bool held) { At(buttons_, name).Set(held); }

// Shows as held for one latch and needs no matching release. On a button that is already held it
// causes no new press.
void InputSystem::PressButton(std::string_view name) { At(buttons_, name).pressFrames = 1; }

void InputSystem::SetKey(std::string_view key, bool held) { At(keys_, key).Set(held); }

void InputSystem::PressKey(std::string_view key) { At(keys_, key).pressFrames = 1; }

void InputSystem::SetPointer(int button, bool held) {
  // There are three pointer buttons, 0 to 2; other numbers are ignored here and read as not held.
  if (button >= 0 && button < 3) pointer_[button].Set(held);
}

void InputSystem::PressPointer(int button) {
  if (button >= 0 && button < 3) pointer_[button].pressFrames = 1;
}

void InputSystem::SetPointerPosition(const Vector2& pixels) { pointerPosition_ = pixels; }

// Clears just the raw side, so held switches fall at the next latch and still report their
// release. A one-frame press that is waiting still shows, and scripted axes keep their values.
void InputSystem::ReleaseAll() {
  for (auto& [name, key] : keys_) key.raw = false;
  for (auto& [name, button] : buttons_) button.raw = false;
  for (Switch& p : pointer_) p.raw = false;
  touches_.clear();
}

void InputSystem::BindButton(std::string button, std::vector<std::string> keys) {
  // Replaces the button's earlier keys instead of adding to them.
  buttonKeys_[std::move(button)] = std::move(keys);
}

void InputSystem::BindAxis(std::string axis, std::vector<std::string> negativeKeys,
                           std::vector<std::string> positiveKeys) {
  axisKeys_[std::move(axis)] = AxisBinding{std::move(negativeKeys), std::move(positiveKeys)};
}

bool InputSystem::IsKnownButton(std::string_view name) const {
  // A button without keys becomes known once SetButton() or PressButton() has created its switch.
  return buttonKeys_.count(std::string(name)) > 0 || buttons_.count(std::string(name)) > 0;
}

bool InputSystem::IsKnownAxis(std::string_view name) const {
  return axisKeys_.count(std::string(name)) > 0 || scriptedAxes_.count(std::string(name)) > 0;
}

float InputSystem::Axis(std::string_view name) const {
  const auto it = axes_.find(std::string(name));
  // An axis that has never been given a value reads as 0.
  return it == axes_.end() ? 0.0f : it->second;
}

bool InputSystem::Button(std::string_view name, int query) const {
  const Switch* s = Find(buttons_, name);
  return s && s->Query(query);
}

bool InputSystem::Key(std::string_view key, int query) const {
  const Switch* s = Find(keys_, key);
  return s && s->Query(query);
}

bool InputSystem::Pointer(int button, int query) const {
  return button >= 0 && button < 3 && pointer_[button].Query(query);
}

}  // namespace engine
