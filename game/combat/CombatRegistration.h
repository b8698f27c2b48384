#pragma once

namespace game {

// Every weapon, fire and ammunition component by name, and the combat
// console commands.
void RegisterCombat();

}  // namespace game
