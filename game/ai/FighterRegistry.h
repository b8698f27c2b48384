#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class AIChar;

// The brains currently in fighting mode, one list per runtime. Fighters are
// few beside the peaceful crowd, so a peaceful brain asks here whether any
// fighter is near before it pays for a sphere query over all its neighbours.
class FighterRegistry final : public engine::EngineSystem {
public:
  static FighterRegistry& Current();

  void Add(AIChar& fighter);
  void Remove(const AIChar& fighter);
  // Whether a fighter other than those on `self` has its root within
  // `radius` of `point`.
  bool AnyNear(const engine::Vector3& point, float radius, const engine::GameObject& self);
  // The fighters still alive.
  int count();

private:
  void DropGone();

  std::vector<engine::Ref<AIChar>> fighters_;
};

}  // namespace game
