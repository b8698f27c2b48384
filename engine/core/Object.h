#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a Ref can point at (game objects and components).
// Each live object owns a slot in one table; the slot's generation grows
// when the object dies, so a reused slot never answers for an old object.
class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the moment Destroy is called; the memory goes at frame end.
  bool IsDestroyed() const { return destroyed_; }
  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

protected:
  void MarkDestroyed();

private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool destroyed_ = false;
};

// The slot table behind Ref. Single-threaded like the rest of the game.
class ObjectTable {
public:
  // The object in `slot` if it still has `generation` and is not destroyed.
  // Inline: every Ref read in the game comes through here, and the call
  // cost more than the lookup.
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= entries_.size()) return nullptr;
    const Entry& entry = entries_[slot];
    if (entry.generation != generation || entry.destroyed) return nullptr;
    return entry.object;
  }
  static std::size_t LiveCount();
  // Hands the free slots out lowest first again, as a new table would. A
  // runtime calls it as it starts and ends, so that a second runtime in the
  // same process numbers its objects as the first did: physics sorts its
  // contacts by slot, and a different numbering plays a different game.
  // Generations are kept, so a Ref left over from before never resolves.
  static void ReuseLowestSlotsFirst();

private:
  friend class Object;
  // The destroyed flag is mirrored here so that resolving a Ref reads one
  // table entry instead of also reaching into the object's memory: animators
  // resolve every bone of a crowd each frame.
  struct Entry {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    bool destroyed = false;
  };
  // Constant-initialised, so they exist before any object of any static
  // initialiser and outlive them all. Slot 0 (taken by the first object
  // made) is never handed out: its generation never matches an empty Ref
  // and it holds no object.
  static constinit inline std::vector<Entry> entries_{};
  static constinit inline std::vector<std::uint32_t> free_{};
};

}  // namespace engine
