#pragma once

namespace game {

// Registers the components and console commands of the windows,
// notifications, settings and host-bridge library, once.
void RegisterGameUi();

}  // namespace game
