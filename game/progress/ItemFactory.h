#pragma once

namespace game {

// What a loader returns for a missing resource: a default-made T (an empty
// list, or an object holding its class defaults).
template <class T>
struct ItemFactory {
  static T GetNewItem() { return T(); }
};

}  // namespace game
