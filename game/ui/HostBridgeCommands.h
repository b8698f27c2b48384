#pragma once

namespace game {

// Console: `host` (which host), `host send TEXT`, `host receive METHOD TEXT`.
void RegisterHostBridgeCommands();

}  // namespace game
