#pragma once

namespace game {

// Console commands of the meta screens: `energy [N]` (the count, or add N)
// and `board` (the leaderboard's nine rows as the window shows them).
void RegisterMetaCommands();

}  // namespace game
