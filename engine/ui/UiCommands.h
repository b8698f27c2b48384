#pragma once

namespace engine {

// ui dump, ui click PATH, ui text PATH.
void RegisterUiCommands();

}  // namespace engine
