#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharacterJointDisabler;

// On the skeleton root of a character that stays animated until it dies:
// the limbs' joints are taken out on creation (kept in disablers) so the
// inert ragdoll costs the physics nothing, and put back when it falls.
class RagdollEnabler : public engine::Component {
public:
  std::vector<engine::Ref<CharacterJointDisabler>> jointDisablers;

  void Awake() override;
  // Frees the ragdoll with every joint as it was configured; returns the
  // skeleton root's body.
  engine::Rigidbody* ActivateRagdoll();
};

}  // namespace game
