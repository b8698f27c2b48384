#include "game/jobs/JobsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/jobs/MoneyPachka.h"

namespace game {

void RegisterJobs() { engine::ComponentRegistry::Register<MoneyPachka>("MoneyPachka"); }

}  // namespace game
