#include "app/Modules.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/CoreCommands.h"
#include "engine/platform/InputCommands.h"
#include "engine/platform/StoreCommands.h"
#include "game/progress/RegisterProgress.h"
#include "game/progress/movement/MovementRegistration.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiRegistration.h"
#include "game/locale/languages/LanguagesModule.h"
#include "game/locale/sound/SoundRegistration.h"
#include "game/jobs/JobsRegistration.h"
#include "game/meta/StatisticsRegistration.h"
#include "game/ui/GameMenu.h"
#include "game/ui/GameUiModule.h"
#include "game/world/WorldRegistration.h"

namespace app {

void RegisterModules() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterCoreCommands();
  engine::RegisterInputCommands();
  engine::RegisterStoreCommands();
  game::RegisterProgress();
  engine::RegisterRenderComponents();
  engine::RegisterRenderCommands();
  engine::RegisterUiComponents();
  engine::RegisterUiCommands();
  engine::RegisterPhysicsComponents();
  engine::RegisterPhysicsCommands();
  engine::RegisterAnimComponents();
  game::RegisterMovement();
  game::RegisterGameUi();
  game::RegisterGameMenu();
  game::RegisterWorld();
  game::RegisterStatistics();
  game::RegisterJobs();
  game::RegisterGameLanguages();
  engine::RegisterAudioComponents();
  game::RegisterSoundComponents();
  game::RegisterSoundCommands();
}

}  // namespace app
