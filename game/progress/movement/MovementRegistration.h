#pragma once

namespace game {

// Registers the movement components ("ThirdPersonCharacter",
// "ThirdPersonUserControl", "AlternativeUIController", "RagdollHelper",
// "HumanoidBody", and for now "Weapon", "Inventory"), the life components
// (RegisterLife) and the console commands `spawn`, `player` and `ragdoll`.
void RegisterMovement();

}  // namespace game
