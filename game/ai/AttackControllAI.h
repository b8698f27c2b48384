#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonCharacter;

// Keeps a gunner's state machine in machine-gun mode (the automatic-fire
// poses), whatever else the controller sets.
class AttackControllAI : public engine::Component {
public:
  void Awake() override;
  void Update() override;

  ThirdPersonCharacter* character() const;

private:
  engine::Ref<ThirdPersonCharacter> character_;
  engine::Ref<engine::Animator> animator_;
};

}  // namespace game
