#pragma once

namespace game {

// Registers the game's screens and menus ("GameMenu").
void RegisterMenus();

}  // namespace game
