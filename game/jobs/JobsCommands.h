#pragma once

namespace game {

// Console: `job`, `quest`, `quest accept`, `quest decline`, `story`.
void RegisterJobsCommands();

}  // namespace game
