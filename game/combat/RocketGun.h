#pragma once

#include "engine/core/TemplateRef.h"
#include "game/combat/RangedWeapon.h"

namespace game {

// A launcher: the rocket leaves an explosion where its ray ends, and the
// explosion does all the harm.
class RocketGun : public RangedWeapon {
public:
  engine::TemplateRef explosion;

  void Fields(engine::FieldVisitor& v) override;
  void SingleAttack(float strength) override;
};

}  // namespace game
