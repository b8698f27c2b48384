#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class ThirdPersonCharacter;

// Walks its character to a target object along the navigation mesh: the
// agent plans the way, the character controller does the walking.
class AICharacterControl : public engine::Component {
public:
  engine::Ref<engine::GameObject> target;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void SetTarget(engine::GameObject* newTarget) { target = newTarget; }
  engine::NavMeshAgent* agent() const;

private:
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<ThirdPersonCharacter> character_;
};

}  // namespace game
