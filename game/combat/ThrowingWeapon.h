#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/character/Weapon.h"

namespace engine {
class AudioSource;
}

namespace game {

// A thrown missile: after the wind-up of the throw a copy of `itemTemplate`
// flies off and the one in the hand is hidden until the next throw.
class ThrowingWeapon : public Weapon {
public:
  engine::TemplateRef itemTemplate;
  engine::Ref<engine::GameObject> itemMesh;
  float throwingTimeOffset = 0.0f;
  // In the holder's frame: x forward, y up, z right.
  engine::Vector3 missileDirection{1.0f, 0.0f, 0.0f};
  float missileVelocityMagnitude = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void StopAttack() override;
  void SingleAttack(float strength) override;
  engine::Coroutine Shooting(float strength) override;
  void ShowWeapon();
  void HideWeapon();

private:
  engine::Ref<engine::AudioSource> audio_;
};

class MolotovCocktail : public ThrowingWeapon {};

}  // namespace game
