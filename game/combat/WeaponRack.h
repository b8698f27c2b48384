#pragma once

#include "engine/core/Component.h"

namespace game {

// The training ground's armoury: touching it gives the player every weapon
// and tops each ammunition stock up to `ammo` (never takes any away).
class WeaponRack : public engine::Component {
public:
  int ammo = 60;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
