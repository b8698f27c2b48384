#include "engine/core/Object.h"

#include <algorithm>
#include <functional>

namespace engine {

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
  static std::vector<Entry> entries(1);  // slot 0 is never used: an empty Ref
  return entries;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

Object* ObjectTable::Resolve(std::uint32_t slot, std::uint32_t generation) {
  const auto& entries = Entries();
  if (slot == 0 || slot >= entries.size()) return nullptr;
  const Entry& entry = entries[slot];
  if (entry.generation != generation || entry.destroyed) return nullptr;
  return entry.object;
}

std::size_t ObjectTable::LiveCount() { return Entries().size() - 1 - FreeSlots().size(); }

void ObjectTable::ReuseLowestSlotsFirst() {
  auto& free = FreeSlots();
  std::sort(free.begin(), free.end(), std::greater<>());
}

Object::Object() {
  auto& entries = ObjectTable::Entries();
  auto& free = ObjectTable::FreeSlots();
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
  ObjectTable::Entries()[slot_].destroyed = true;
}

Object::~Object() {
  auto& entry = ObjectTable::Entries()[slot_];
  entry.object = nullptr;
  entry.destroyed = true;
  ++entry.generation;
  ObjectTable::FreeSlots().push_back(slot_);
}

}  // namespace engine
