#pragma once

namespace game {

// Console: `ui windows` (the registry with sorting orders and the top
// window), `ui alert TEXT`, `ui dialog TEXT` (the generic dialogs, no
// handlers) and `notify TEXT` (a notice at the top for 3 s).
void RegisterWindowCommands();

}  // namespace game
