#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/character/ICarDamage.h"

namespace game {

// A car's health. Collisions and explosions take from it; a car whose
// health is used up burns for `destroy_time` seconds, puts its driver out
// in the last second and then explodes.
class CarLife : public engine::Component, public ICarDamage {
public:
  static constexpr float kSparksDamage = 5.0f;       // harder hits throw sparks
  static constexpr float kSparksLifeTime = 0.5f;     // seconds
  static constexpr float kExplosionLifeTime = 1.0f;  // seconds
  static constexpr float kEjectTime = 1.0f;          // seconds before the explosion

  engine::TemplateRef vzriv;
  engine::TemplateRef sparks;
  bool pozhar = false;
  engine::Ref<engine::GameObject> fire;
  float lifes = 500.0f;
  float destroy_time = 10.0f;

  float Lifes() const { return lifes; }
  void SetDamage(float v) override;
  bool StopAIDriver() override;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The damage a collision does: by the other body's mass and the closing
  // speed, or by the car's own speed against something immovable.
  static float CollisionDamage(const engine::Collision& collision);

private:
  void EjectDriver();
  void Explode();
};

}  // namespace game
