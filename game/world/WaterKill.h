#pragma once

#include "engine/core/Component.h"

namespace game {

// A trigger volume over deep water: it drowns every character that enters
// and ends the game of a player who drives in.
class WaterKill : public engine::Component {
public:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  static void SinkPlayersCar(engine::GameObject& car);
};

}  // namespace game
