#pragma once

#include "engine/core/Component.h"
#include "game/character/IFire.h"

namespace game {

// A flammable quest target (a barn to burn down): fire spends its resistance
// first, then every further bit of fire completes the quest above it.
class FlameObject : public engine::Component, public IFire {
public:
  float health = 10.0f;
  float maxFireResistance = 10.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  float MaxFireResistance() const override { return maxFireResistance; }
  float FireResistance() const override { return fireResistance_; }
  void SetFireResistance(float value) override { fireResistance_ = value; }
  void DealFireDamage(float damage) override;
  void RenewFireResistance() override { fireResistance_ = maxFireResistance; }

private:
  float fireResistance_ = 0.0f;
};

}  // namespace game
