#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

// Sends a passer-by running away from trouble: a fighter within
// `fightRadius`, or a gun firing within `gunfireRadius` (its muzzle flash
// showing). The person runs `fleeDistance` straight away from it and keeps
// running for `panicTime` after the last sign of danger. The brain beside
// it (AIChar, which should not join fights) walks them there.
class PedestrianFear final : public engine::Component {
public:
  static constexpr float kLookInterval = 0.25f;

  float fightRadius = 20.0f;
  float gunfireRadius = 35.0f;
  float fleeDistance = 25.0f;
  float panicTime = 5.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  bool fleeing() const { return panicLeft_ > 0.0f; }
  // Where the nearest danger is, if any is in reach now.
  bool FindDanger(engine::Vector3& where);

private:
  void Flee(const engine::Vector3& danger);

  float sinceLook_ = 0.0f;
  float panicLeft_ = 0.0f;
  float calmSpeed_ = 0.3f;
  std::vector<engine::Collider*> nearby_;
};

}  // namespace game
