#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

enum class TYPE_ITEM { NONE = 0, MOLOTOV = 1, GRENADES = 2, AUTOMATIC = 3 };
constexpr int EnumCount(TYPE_ITEM) { return 4; }

// Find a cache: the player walking into its trigger receives the items and
// the quest succeeds.
class FindItemJob : public engine::Component {
public:
  TYPE_ITEM typeItem = TYPE_ITEM::NONE;
  int itemCount = 10;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  bool found_ = false;
};

}  // namespace game
