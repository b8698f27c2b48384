#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A model that fastens itself to a given parent (a bone) on its first frame.
class ItemInHand : public engine::Component {
public:
  bool isOn = false;
  engine::Ref<engine::GameObject> parentTransform;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void On() { isOn = true; }
  void Off() { isOn = false; }
};

// Marks the knife model; it has no behaviour of its own.
class KnifeController : public engine::Component {};

// Marks the machine-gun model.
class MachineGunMulazh : public engine::Component {};

// Removes its object after `lifeTime` seconds (explosions, spent effects).
class TimedRemoval : public engine::Component {
public:
  float lifeTime = 2.0f;
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
