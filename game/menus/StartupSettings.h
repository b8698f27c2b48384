#pragma once

namespace game {

// The player's settings from the very first frame of a run: the language
// and the saved sound and music volumes. The main menu's start does the
// same; a run that opens a level directly must not wait for it.
void ApplyStartupSettings();

}  // namespace game
