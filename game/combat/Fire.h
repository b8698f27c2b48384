#pragma once

#include "engine/core/Component.h"

namespace game {

// A burning area (its trigger volume): it harms whatever flammable thing
// stays inside and spreads onto a body whose fire resistance is used up.
class Fire : public engine::Component {
public:
  float damage = 1.0f;  // per physics step
  float lifeTime = 5.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  // A body burns from the step it enters on, every step it stays.
  void OnTriggerEnter(engine::Collider& other) override { Burn(other); }
  void OnTriggerStay(engine::Collider& other) override { Burn(other); }

  // Seconds burnt so far; every copy starts afresh.
  float currentLifeTime() const { return currentLifeTime_; }

private:
  void Burn(engine::Collider& other);

  float currentLifeTime_ = 0.0f;
};

}  // namespace game
