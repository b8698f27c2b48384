/*
 * Each frame hands the target's position to the navigation agent and the agent's desired velocity
 * to the character controller, both of which Start looks up beforehand.
 */
#include "game/ai/AICharacterControl.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

void AICharacterControl::Fields(engine::FieldVisitor& v) { v("target", target); }

void AICharacterControl::Start() {
  agent_ = GetComponentInChildren<engine::NavMeshAgent>();
  character_ = GetComponent<ThirdPersonCharacter>();
}

engine::NavMeshAgent* AICharacterControl::agent() const { return agent_.Get(); }

void AICharacterControl::Update() {
  ThirdPersonCharacter* tpc = character_.Get();
  if (tpc == nullptr) return;
  engine::NavMeshAgent* agent = agent_.Get();
  const engine::GameObject* goal = target.Get();
  if (goal != nullptr && agent != nullptr) {
    // Renewed every frame because the goal may be moving; without a goal or an agent the
    // controller gets a zero move instead.
    agent->SetDestination(goal->transform().position());
    tpc->Move(agent->desiredVelocity(), false, false);
  } else {
    tpc->Move(engine::Vector3(0.0f), false, false);
  }
}

}  // namespace game
