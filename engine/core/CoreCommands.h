#pragma once

namespace engine {

// help, step, find, tree, time, timescale, quit.
void RegisterCoreCommands();

}  // namespace engine
