#pragma once

namespace game {

// Registers the job components built so far: "MoneyPachka".
void RegisterJobs();

}  // namespace game
