#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/Weapon.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// A firearm: every shot is a ray from the muzzle that bleeds characters,
// pushes bodies and strikes sparks off everything else.
class RangedWeapon : public Weapon {
public:
  engine::Ref<engine::GameObject> fire;  // muzzle flash, shown 0.1 s per shot
  engine::TemplateRef sparks;
  engine::TemplateRef blood;
  engine::Ref<engine::GameObject> fireSpot;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void SingleAttack(float strength) override;
  void FireOff();

protected:
  // Takes the cartridges, shows and sounds the shot and casts its ray. Null
  // when there was nothing to fire or the ray hit nothing.
  const engine::RaycastHit* FireShot();

private:
  engine::Ref<engine::AudioSource> audio_;
  std::vector<engine::RaycastHit> hits_;
};

// The kinds differ in their templates' values; the machine gun also turns
// its holder's body to the gun ("MachineGunMode") for as long as it is held.
class Pistol : public RangedWeapon {};
class Automatic : public RangedWeapon {
public:
  void Start() override;
  void OnDestroy() override;

private:
  // Kept from the start: by the time the gun is destroyed it hangs in the
  // holder's hand no more.
  engine::Ref<engine::Animator> holderAnimator_;
};
class ShotGun : public RangedWeapon {};

}  // namespace game
