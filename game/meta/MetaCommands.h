#pragma once

namespace game {

// Console commands of the meta screens: `energy [N]` (the count, or add N),
// `board` (the leaderboard's nine rows as the window shows them), `shop list`,
// `shop buy ID`, `cards` and `card add ID N`.
void RegisterMetaCommands();

}  // namespace game
