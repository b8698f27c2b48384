#pragma once

#include "engine/core/Component.h"

namespace game {

// A pack of money lying in the world: the player picks it up by touching
// it or standing next to it, for 100 gold. Unclaimed, it goes after 20 s.
class MoneyPachka : public engine::Component {
public:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void DoIt();

private:
  void PickUp();
};

}  // namespace game
