/*
 * Stores each component's slot number in the component itself, so Add can refuse a duplicate and
 * Remove needs no search.
 */
#include "engine/core/CallbackList.h"

#include "engine/core/Component.h"

namespace engine {

void CallbackList::Add(Component* c) {
  if (c->listIndex_[which_] >= 0 || (c->unusedCallbacks_ & unusedBit_) != 0) return;
  c->listIndex_[which_] = static_cast<int>(entries_.size());
  entries_.push_back(c);
}

void CallbackList::Remove(Component* c) {
  const int index = c->listIndex_[which_];
  if (index < 0) return;
  entries_[static_cast<std::size_t>(index)] = nullptr;
  c->listIndex_[which_] = -1;
  ++holes_;
  // Waits until holes outnumber live entries: with 10 slots the sixth removal compacts, since 6 *
  // 2 > 10.
  if (depth_ == 0 && holes_ * 2 > entries_.size()) Compact();
}

void CallbackList::Compact() {
  std::size_t out = 0;
  for (Component* c : entries_) {
    if (c == nullptr) continue;
    c->listIndex_[which_] = static_cast<int>(out);
    entries_[out++] = c;
  }
  entries_.resize(out);
  holes_ = 0;
}

}  // namespace engine
