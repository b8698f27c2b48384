/*
 * Ties component classes to the text names they are registered under, then adds the console
 * commands, all in one call to RegisterAi.
 */
#include "game/ai/AiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/AIChar.h"
#include "game/ai/AICharacterControl.h"
#include "game/ai/AIPresidentController.h"
#include "game/ai/AiCommands.h"
#include "game/ai/AttackControllAI.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/ai/FootGround.h"
#include "game/ai/Healthbar.h"
#include "game/ai/HealthbarA.h"
#include "game/ai/Healthbars.h"
#include "game/ai/RootMotionCharController.h"

namespace game {

void RegisterAi() {
  using engine::ComponentRegistry;
  // The string is a key of its own, separate from the C++ identifier: renaming a class leaves the
  // key as it was, while editing the string changes the name the component is registered under.
  ComponentRegistry::Register<AIChar>("AIChar");
  ComponentRegistry::Register<AttakeOnPlayer>("AttakeOnPlayer");
  ComponentRegistry::Register<AICharacterControl>("AICharacterControl");
  ComponentRegistry::Register<AttackControllAI>("AttackControllAI");
  ComponentRegistry::Register<RootMotionCharController>("RootMotionCharController");
  ComponentRegistry::Register<FootGround>("FootGround");
  ComponentRegistry::Register<AIPresidentController>("AIPresidentController");
  ComponentRegistry::Register<Healthbar>("Healthbar");
  ComponentRegistry::Register<HealthbarA>("HealthbarA");
  ComponentRegistry::Register<Healthbars>("Healthbars");
  RegisterAiCommands();
}

}  // namespace game
