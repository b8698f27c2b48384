/*
 * Ties component types to string names in the engine's ComponentRegistry and then adds the console
 * commands. It is one flat list without conditions, so a single call to RegisterJobs covers both.
 */
#include "game/jobs/JobsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/CatSceneBreakBatton.h"
#include "game/jobs/CatSceneLife.h"
#include "game/jobs/Cinima.h"
#include "game/jobs/DontDestroyCatSceneObject.h"
#include "game/jobs/FindItemJob.h"
#include "game/jobs/HoldThePos.h"
#include "game/jobs/InventoryQuestItems.h"
#include "game/jobs/JobsCommands.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/KillEnemiesJob.h"
#include "game/jobs/MoneyPachka.h"
#include "game/jobs/QuestGoals.h"
#include "game/jobs/QuestRace.h"
#include "game/jobs/QuestSystem.h"
#include "game/jobs/QuestUI.h"
#include "game/jobs/QuestUIInit.h"
#include "game/jobs/RunawayCarMarker.h"
#include "game/jobs/RuxDialogWindow.h"
#include "game/jobs/RuxQuestSystem.h"
#include "game/jobs/StopTheCarJob.h"
#include "game/jobs/TaxiRoute.h"

namespace game {

void RegisterJobs() {
  using engine::ComponentRegistry;
  // Here and below the string repeats the class name exactly. The compiler does not compare the
  // two, so a misspelt name would still build and register the type under the wrong name. A
  // renamed class needs its string considered separately.
  ComponentRegistry::Register<MoneyPachka>("MoneyPachka");
  ComponentRegistry::Register<BaseQuest>("BaseQuest");
  ComponentRegistry::Register<RuxQuestSystem>("RuxQuestSystem");
  ComponentRegistry::Register<QuestSystem>("QuestSystem");
  ComponentRegistry::Register<CatSceneLife>("CatSceneLife");
  ComponentRegistry::Register<CatSceneBreakBatton>("CatSceneBreakBatton");
  ComponentRegistry::Register<DontDestroyCatSceneObject>("DontDestroyCatSceneObject");
  // One header can supply several types: QuestGoals.h declares this one and QuestCarEnter, and
  // QuestRace.h declares both race points. A new component in such a header still needs its own
  // line here.
  ComponentRegistry::Register<QuestMoveToPoint>("QuestMoveToPoint");
  ComponentRegistry::Register<QuestCarEnter>("QuestCarEnter");
  ComponentRegistry::Register<QuestRaceStartPoint>("QuestRaceStartPoint");
  ComponentRegistry::Register<QuestRaceFinishPoint>("QuestRaceFinishPoint");
  ComponentRegistry::Register<JobsGenerator>("JobsGenerator");
  ComponentRegistry::Register<KillEnemiesJob>("KillEnemiesJob");
  ComponentRegistry::Register<FindItemJob>("FindItemJob");
  ComponentRegistry::Register<HoldThePos>("HoldThePos");
  ComponentRegistry::Register<CinimaTrigger>("CinimaTrigger");
  ComponentRegistry::Register<CinimaJob>("CinimaJob");
  ComponentRegistry::Register<UICinimaMessage>("UICinimaMessage");
  ComponentRegistry::Register<StopTheCarJob>("StopTheCarJob");
  ComponentRegistry::Register<QuestUI>("QuestUI");
  ComponentRegistry::Register<QuestUIInit>("QuestUIInit");
  ComponentRegistry::Register<RuxDialogWindow>("RuxDialogWindow");
  ComponentRegistry::Register<InventoryQuestItems>("InventoryQuestItems");
  // JobsGenerator also attaches this type from code, when a runaway car comes without it.
  ComponentRegistry::Register<RunawayCarMarker>("RunawayCarMarker");
  ComponentRegistry::Register<TaxiJob>("TaxiJob");
  ComponentRegistry::Register<TaxiPermanently>("TaxiPermanently");
  // The commands are plain functions and go to the engine's Console, not to the component
  // registry. They look up their singletons when called, so no job or quest object has to exist
  // yet.
  RegisterJobsCommands();
}

}  // namespace game
