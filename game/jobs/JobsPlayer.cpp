/*
 * Identifies the player by the CharParameters component, searched on a collider's own object and
 * then on its hierarchy root, or reached through the singleton for the player's object.
 */
#include "game/jobs/JobsPlayer.h"

#include "engine/physics/Collider.h"
#include "game/progress/CharParameters.h"

namespace game {

bool IsPlayerCollider(const engine::Collider& collider) {
  if (collider.gameObject().GetComponent<CharParameters>() != nullptr) return true;
  return collider.transform().root().gameObject().GetComponent<CharParameters>() != nullptr;
}

engine::GameObject* PlayerObject() {
  CharParameters* player = CharParameters::inst();
  return player != nullptr ? &player->gameObject() : nullptr;
}

}  // namespace game
