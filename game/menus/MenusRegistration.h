#pragma once

namespace game {

// Registers the game's screens and menus ("GameMenu", "FinalInfo",
// "GameMenuButton", "LevelLoader", "MainMenu", "MainMenuButton",
// "LanguageChoice") and their console commands.
void RegisterMenus();

}  // namespace game
