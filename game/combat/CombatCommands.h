#pragma once

namespace game {

// Console: "give WEAPON", "ammo WEAPON N", "weapon", "fire", "nextweapon".
void RegisterCombatCommands();

}  // namespace game
