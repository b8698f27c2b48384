/*
 * Copies one frame's latched input out of InputSystem into an InputFrame and back again. Capturing
 * lists the held names in sorted order, which makes frames comparable and lets applying look names
 * up by binary search. Applying replaces what is held but not what was held before, so presses and
 * releases still come out of the comparison with the previous frame.
 */
#include "engine/platform/InputFrame.h"

#include <algorithm>

namespace engine {
namespace {

// Overwrites `out` with the held names of `table`, sorted, reusing the
// strings already there so a recording allocates only when a name is longer.
template <class Table>
void HeldNames(const Table& table, std::vector<std::string>& out) {
  std::size_t n = 0;
  for (const auto& [name, s] : table) {
    if (!s.held) continue;
    if (n == out.size()) out.emplace_back();
    out[n++] = name;
  }
  // Drops names left over when the frame captured before held more.
  out.resize(n);
  std::sort(out.begin(), out.end());
}

// The list must be in ascending order, or the binary search can miss a name that is there.
bool Listed(const std::vector<std::string>& sorted, const std::string& name) {
  return std::binary_search(sorted.begin(), sorted.end(), name);
}

}  // namespace

bool operator==(const Touch& a, const Touch& b) {
  return a.fingerId == b.fingerId && a.position == b.position && a.phase == b.phase;
}

bool InputFrame::operator==(const InputFrame& o) const {
  return keys == o.keys && buttons == o.buttons && pointer == o.pointer && pointerPosition == o.pointerPosition &&
         axes == o.axes && touches == o.touches && acceleration == o.acceleration;
}

void InputSystem::CaptureFrame(InputFrame& out) const {
  HeldNames(keys_, out.keys);
  HeldNames(buttons_, out.buttons);
  for (int i = 0; i < 3; ++i) out.pointer[static_cast<std::size_t>(i)] = pointer_[i].held;
  out.pointerPosition = pointerPosition_;
  std::size_t n = 0;
  for (const auto& [name, value] : axes_) {
    if (n == out.axes.size()) out.axes.emplace_back();
    out.axes[n].first = name;
    out.axes[n++].second = value;
  }
  out.axes.resize(n);
  // The map has no fixed order; sorting by name makes equal states give equal lists.
  std::sort(out.axes.begin(), out.axes.end());
  out.touches = touches_;
  out.acceleration = acceleration_;
}

void InputSystem::ApplyFrame(const InputFrame& frame) {
  // Latching already moved this frame's previous state into wasHeld; only
  // what is held now is replaced.
  for (auto& [name, key] : keys_) key.held = Listed(frame.keys, name);
  // The loop above reaches only names already in the table; a held name without an entry is set
  // through At.
  for (const std::string& name : frame.keys) At(keys_, name).held = true;
  for (auto& [name, button] : buttons_) button.held = Listed(frame.buttons, name);
  for (const std::string& name : frame.buttons) At(buttons_, name).held = true;
  for (int i = 0; i < 3; ++i) pointer_[i].held = frame.pointer[static_cast<std::size_t>(i)];
  pointerPosition_ = frame.pointerPosition;
  // An axis the frame does not list reads 0 instead of keeping the value just latched from the
  // devices.
  for (auto& [name, value] : axes_) value = 0.0f;
  for (const auto& [name, value] : frame.axes) axes_[name] = value;
  touches_ = frame.touches;
  acceleration_ = frame.acceleration;
}

}  // namespace engine
