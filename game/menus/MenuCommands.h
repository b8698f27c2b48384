#pragma once

namespace game {

// Console commands of the in-game menu: `menu` (its state, revives left and
// the last result), `menu pause`, `menu resume`, `menu revive video`,
// `menu revive login`, `menu restart`, `menu quit` (to the main menu); and
// of the main menu: `mainmenu` (its state), `mainmenu play`, `mainmenu
// settings`, `mainmenu back`.
void RegisterMenuCommands();

}  // namespace game
