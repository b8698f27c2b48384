#pragma once

namespace app {

// Registers every module's components and console commands, once.
void RegisterModules();

}  // namespace app
