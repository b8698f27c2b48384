#pragma once

namespace game {

// Every weapon, fire and ammunition component by name (the held weapon's
// base comes with the characters) and the combat console commands.
void RegisterCombat();

}  // namespace game
