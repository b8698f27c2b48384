#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, in the order they were enabled, so the
// renderer walks them each frame instead of searching every scene. A
// component joins in OnEnable and leaves in OnDisable.
template <typename T>
class EnabledList {
public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    std::vector<T*>& items = Items();
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
  }
  static const std::vector<T*>& All() { return Items(); }

private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
