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
  void FixedUpdate() override;
  // A body burns from the step it enters on, every step it stays.
  void OnTriggerEnter(engine::Collider& other) override { BurnContact(other); }
  void OnTriggerStay(engine::Collider& other) override { BurnContact(other); }

  // Seconds burnt so far; every copy starts afresh.
  float currentLifeTime() const { return currentLifeTime_; }

private:
  void BurnContact(engine::Collider& other);
  void Burn(engine::GameObject& target);
  // The flammable body this fire rides on, if it is one.
  engine::GameObject* Carrier() const;

  float currentLifeTime_ = 0.0f;
};

}  // namespace game
