/*
 * Sets up the components, console commands and physics layers of the engine and the game through
 * one fixed list of calls. GameSession::Start runs it once the save store is open and the runtime
 * exists, but before it reads the build list and loads the first scene. The brawl bench keeps the
 * same order ahead of its hand-made scene.
 */
#include "app/Modules.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/CoreCommands.h"
#include "engine/nav/NavRegistration.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/InputCommands.h"
#include "engine/platform/PlatformComponents.h"
#include "engine/platform/StoreCommands.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiCommands.h"
#include "engine/ui/UiRegistration.h"
#include "engine/vehicles/VehicleRegistration.h"
#include "game/ai/AiRegistration.h"
#include "game/character/CharacterRegistration.h"
#include "game/character/GameLayers.h"
#include "game/combat/CombatRegistration.h"
#include "game/jobs/JobsRegistration.h"
#include "game/locale/languages/LanguagesModule.h"
#include "game/locale/sound/SoundRegistration.h"
#include "game/menus/MenusRegistration.h"
#include "game/meta/MetaRegistration.h"
#include "game/progress/RegisterProgress.h"
#include "game/social/SocialRegistration.h"
#include "game/ui/GameUiModule.h"
#include "game/world/WorldRegistration.h"

namespace app {

// Bottom to top, as docs/ARCHITECTURE.md draws the layers. Each call only
// registers its own module, and registering again replaces what is there,
// so calling this twice is harmless.
void RegisterModules() {
  // A new engine module belongs in this block, before the first game call, so that game code still
  // finds the whole engine registered.
  engine::RegisterCoreCommands();
  engine::RegisterInputCommands();
  engine::RegisterStoreCommands();
  engine::RegisterPlatformComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterPhysicsCommands();
  engine::RegisterVehicleComponents();
  engine::RegisterAnimComponents();
  engine::RegisterAudioComponents();
  engine::RegisterNavComponents();
  engine::RegisterUiComponents();
  engine::RegisterUiCommands();
  engine::RegisterRenderComponents();
  engine::RegisterRenderCommands();

  // The game's physics settings: its layers and which of them meet.
  game::DefineGameLayers();
  // From here on the engine modules and the game's layers are in place, so a game module's
  // registration may rely on both.
  game::RegisterProgress();
  game::RegisterGameLanguages();
  // Sound comes in two calls, like physics, UI and rendering above: one for its components, one
  // for its console commands.
  game::RegisterSoundComponents();
  game::RegisterSoundCommands();
  game::RegisterGameUi();
  game::RegisterCharacter();
  game::RegisterCombat();
  game::RegisterAi();
  game::RegisterWorld();
  game::RegisterJobs();
  game::RegisterMeta();
  game::RegisterMenus();
  game::RegisterSocial();
}

}  // namespace app
