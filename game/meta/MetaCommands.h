#pragma once

namespace game {

// Console commands of the meta screens: `energy [N]` (the count, or add N),
// `board` (the leaderboard's nine rows as the window shows them), `shop list`
// and `shop buy ID`.
void RegisterMetaCommands();

}  // namespace game
