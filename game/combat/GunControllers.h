#pragma once

#include "engine/core/TemplateRef.h"
#include "game/combat/GunController.h"
#include "game/progress/CharParameters.h"

namespace game {

class PistolGunController : public GunController {
public:
  PistolGunController() : GunController(0.5f) {}

protected:
  int& Counter(CharParameters& params) const override { return params.inventarPatronsPistol; }
};

// Bursts start only after a full interval of firing, and the spine turns to
// aim the long gun while it fires.
class MachineGunController : public GunController {
public:
  MachineGunController() : GunController(0.1f) {}
  void On() override;
  void Off() override;

protected:
  int& Counter(CharParameters& params) const override { return params.inventarPatronsVintovka; }
  bool CountsWhileIdle() const override { return false; }

private:
  void TurnSpine(bool on);
};

// Five pellets in a vertical fan, each its own hit.
class ShotGunController : public GunController {
public:
  ShotGunController() : GunController(0.5f) {}

protected:
  int& Counter(CharParameters& params) const override { return params.inventarPatronsShotgun; }
  void Shoot(const engine::Vector3& origin, const engine::Vector3& direction) override;
};

// The rocket leaves an explosion (`vzriv`) where it hits; no direct harm.
class RocketGunController : public GunController {
public:
  engine::TemplateRef vzriv;
  RocketGunController() : GunController(2.0f) {}
  void Fields(engine::FieldVisitor& v) override;

protected:
  int& Counter(CharParameters& params) const override { return params.inventarPatronsRockets; }
  void Shoot(const engine::Vector3& origin, const engine::Vector3& direction) override;
};

// A hostile fighter's pistol: its cartridges never run out and are nobody's.
class EnemyPistol : public PistolGunController {
protected:
  bool TakeCartridge() override { return true; }
};

}  // namespace game
