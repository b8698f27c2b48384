#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The untyped part of a weak reference: a slot and the generation it had.
class RefBase {
public:
  RefBase() = default;
  explicit RefBase(const Object* object)
      : slot_(object ? object->Slot() : 0), generation_(object ? object->Generation() : 0) {}

  Object* GetObject() const { return ObjectTable::Resolve(slot_, generation_); }
  void Reset() {
    slot_ = 0;
    generation_ = 0;
  }
  void SetObject(const Object* object) { *this = RefBase(object); }
  // Whether it was ever set (it may since have emptied).
  bool IsAssigned() const { return slot_ != 0; }
  bool SameTarget(const RefBase& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }

private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// A weak reference that reads as empty once its target is destroyed. Game
// code keeps these across frames, never raw pointers.
template <class T>
class Ref : public RefBase {
public:
  Ref() = default;
  Ref(T* object) : RefBase(object) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(other.Get()) {}  // NOLINT(google-explicit-constructor)

  // Only T (or derived) pointers are ever stored, so the cast is exact.
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets derive from Object");
    return static_cast<T*>(GetObject());
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.SameTarget(b); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
