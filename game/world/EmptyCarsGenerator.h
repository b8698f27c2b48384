#pragma once

#include "game/world/Generator.h"

namespace game {

// Parks cars in the parking strips: engine off, no one at the wheel, until
// the player takes one.
class EmptyCarsGenerator final : public Generator {
public:
  using Generator::SpawnNewObject;
  engine::GameObject* SpawnNewObject(engine::GameObject& spawnPoint) override;
};

}  // namespace game
