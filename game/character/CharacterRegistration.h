#pragma once

namespace game {

// Registers the characters' components: the controller and its input
// ("ThirdPersonCharacter", "ThirdPersonUserControl",
// "AlternativeUIController"), the body ("HumanoidBody", "RagdollHelper",
// "RagdollEnabler", "CharacterJointDisabler"), life and its consumables
// ("CharLife", "UseAid", "UseEnergetic"), the flight posture
// ("TurnHipsInFlyMode", "SpineRotate"), the held weapon's base ("Weapon"),
// and the console commands `damage NAME V P`, `spawn`, `player` and
// `ragdoll`.
void RegisterCharacter();

}  // namespace game
