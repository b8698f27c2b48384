#pragma once

namespace game {

// Registers the life components ("CharLife", "RagdollEnabler",
// "CharacterJointDisabler", "WaterKill", "UseAid", "UseEnergetic",
// "TurnHipsInFlyMode", "SpineRotate") and the console command
// `damage NAME V P` (a hit of V with knock-down chance P). Once.
void RegisterLife();

}  // namespace game
