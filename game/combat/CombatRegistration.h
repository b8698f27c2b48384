#pragma once

namespace game {

// Every weapon, fire and ammunition component by name, the combat console
// commands, and the audio and render components the weapon and effect
// templates name.
void RegisterCombat();

}  // namespace game
