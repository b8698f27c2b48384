#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components that receive one per-frame callback, in the order they
// started. Removal during a dispatch only clears the slot; the list is
// compacted after the dispatch, so a pass never allocates or skips.
class CallbackList {
public:
  explicit CallbackList(int which, std::uint8_t unusedBit) : which_(which), unusedBit_(unusedBit) {}

  void Add(Component* c);
  void Remove(Component* c);
  // Calls `call` on every entry present when the pass began.
  template <class F>
  void Dispatch(F&& call);
  std::size_t size() const { return entries_.size() - holes_; }

private:
  void Compact();

  std::vector<Component*> entries_;
  std::size_t holes_ = 0;
  int depth_ = 0;
  int which_;
  std::uint8_t unusedBit_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class F>
void CallbackList::Dispatch(F&& call) {
  ++depth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = entries_[i];
    if (c == nullptr) continue;
    call(c);
  }
  if (--depth_ == 0 && holes_ > 0) Compact();
}

}  // namespace engine
