/*
 * Looks up its sibling components once on waking, then writes one animator flag every frame.
 */
#include "game/ai/AttackControllAI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

void AttackControllAI::Awake() {
  character_ = GetComponent<ThirdPersonCharacter>();
  animator_ = GetComponent<engine::Animator>();
}

ThirdPersonCharacter* AttackControllAI::character() const { return character_.Get(); }

void AttackControllAI::Update() {
  // Written again each frame, so a value set elsewhere lasts only until the next Update.
  if (engine::Animator* animator = animator_.Get()) animator->SetBool("MachineGunMode", true);
}

}  // namespace game
