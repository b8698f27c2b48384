#pragma once

namespace game {

// Makes every button press click ("sounds/ui_click") at the effects volume.
// Installing again replaces the earlier hook.
void InstallUiClickSound();

}  // namespace game
