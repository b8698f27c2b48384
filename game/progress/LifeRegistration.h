#pragma once

namespace game {

// Registers the life components ("CharLife", "RagdollEnabler",
// "CharacterJointDisabler", "WaterKill", "UseAid", "UseEnergetic",
// "TurnHipsInFlyMode", "SpineRotate") and the console command
// `damage NAME V P` (a hit of V with knock-down chance P), together with
// every module the characters' templates and a level's life pieces name:
// the statistics, the money pick-up, the in-game menu, the world's health
// bars and fighter markers, and the UI widgets. One call is enough for any
// scene with characters in it (the movement registration makes it). Once.
void RegisterLife();

}  // namespace game
