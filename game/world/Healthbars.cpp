#include "game/world/Healthbars.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void Healthbars::Awake() { instance_ = this; }

void Healthbars::SetTarget_NPS(engine::GameObject& target) {
  // Entries of characters that are gone make room before a new one is kept.
  std::erase_if(listData, [](const Data& d) { return !d.goTarget; });
  if (HasTarget(target)) return;
  listData.push_back({engine::Ref<engine::GameObject>(&target)});
}

bool Healthbars::HasTarget(const engine::GameObject& target) const {
  return std::any_of(listData.begin(), listData.end(), [&](const Data& d) { return d.goTarget.Get() == &target; });
}

}  // namespace game
