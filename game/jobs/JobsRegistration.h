#pragma once

namespace game {

// Registers the components of jobs, quests, the story and taxi work, and
// their console commands.
void RegisterJobs();

}  // namespace game
