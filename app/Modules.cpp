#include "app/Modules.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/CoreCommands.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/InputCommands.h"
#include "engine/platform/StoreCommands.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiRegistration.h"
#include "game/jobs/JobsRegistration.h"
#include "game/locale/languages/LanguagesModule.h"
#include "game/locale/sound/SoundRegistration.h"
#include "game/meta/StatisticsRegistration.h"
#include "game/progress/RegisterProgress.h"
#include "game/progress/movement/MovementRegistration.h"
#include "game/ui/GameMenu.h"
#include "game/ui/GameUiModule.h"
#include "game/world/WorldRegistration.h"

namespace app {

void RegisterModules() {
  static bool done = false;
  if (done) return;
  done = true;
  // The engine first: game components build on its components and commands.
  engine::RegisterCoreCommands();
  engine::RegisterInputCommands();
  engine::RegisterStoreCommands();
  engine::RegisterPhysicsComponents();
  engine::RegisterPhysicsCommands();
  engine::RegisterAnimComponents();
  engine::RegisterUiComponents();
  engine::RegisterUiCommands();
  engine::RegisterRenderComponents();
  engine::RegisterRenderCommands();
  engine::RegisterAudioComponents();

  game::RegisterProgress();
  game::RegisterMovement();
  game::RegisterGameUi();
  game::RegisterGameMenu();
  game::RegisterWorld();
  game::RegisterStatistics();
  game::RegisterJobs();
  game::RegisterGameLanguages();
  game::RegisterSoundComponents();
  game::RegisterSoundCommands();
}

}  // namespace app
