/*
 * Claims a table slot as an object is constructed and gives it back in the destructor, where the
 * new generation makes old references stop resolving.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>

namespace engine {

// Slot 0 is not counted; objects marked destroyed are, until their destructor runs.
std::size_t ObjectTable::LiveCount() { return entries_.empty() ? 0 : entries_.size() - 1 - free_.size(); }

// Sorted descending, because the constructor takes slots from the back.
void ObjectTable::ReuseLowestSlotsFirst() { std::sort(free_.begin(), free_.end(), std::greater<>()); }

Object::Object() {
  auto& entries = ObjectTable::entries_;
  auto& free = ObjectTable::free_;
  if (entries.empty()) entries.emplace_back();  // slot 0: an empty Ref
  if (free.empty()) {
    slot_ = static_cast<std::uint32_t>(entries.size());
    entries.emplace_back();
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  entries[slot_].object = this;
  entries[slot_].destroyed = false;
  generation_ = entries[slot_].generation;
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  ObjectTable::entries_[slot_].destroyed = true;
}

Object::~Object() {
  auto& entry = ObjectTable::entries_[slot_];
  entry.object = nullptr;
  entry.destroyed = true;
  ++entry.generation;
  ObjectTable::free_.push_back(slot_);
}

}  // namespace engine
