#pragma once

namespace app {

// Registers every module's components and console commands, engine first,
// then the game, layer by layer.
void RegisterModules();

}  // namespace app
