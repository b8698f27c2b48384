#pragma once

#include <string>

namespace game {

class ThirdPersonCharacter;

// `spawn TEMPLATE X Y Z`, `player` and `ragdoll NAME`.
void RegisterMovementCommands();

// "grounded", "airborne", "flying", "ragdolled" or "blendToAnim".
std::string LocomotionState(const ThirdPersonCharacter& character);

}  // namespace game
