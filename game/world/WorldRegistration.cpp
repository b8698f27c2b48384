/*
 * Enters fourteen component types in the engine's ComponentRegistry, each under a string spelled
 * like its class, then calls two more registration functions. It keeps no state of its own. A new
 * world component needs both its header included above and a line in RegisterWorld.
 */
#include "game/world/WorldRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/AiRegistration.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarCommands.h"
#include "game/world/CarDetecting.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/CarLife.h"
#include "game/world/CarPaint.h"
#include "game/world/CarRighting.h"
#include "game/world/CarSounds.h"
#include "game/world/CarUserControl.h"
#include "game/world/CarWayPoint.h"
#include "game/world/FontanForce.h"
#include "game/world/Gidrant.h"
#include "game/world/PopulationRegistration.h"
#include "game/world/SitInCar.h"
#include "game/world/WaterKill.h"

namespace game {

void RegisterWorld() {
  using engine::ComponentRegistry;
  // The string is a separate argument, so renaming a class does not change the name it is
  // registered under; edit both to keep them alike.
  ComponentRegistry::Register<CameraFollowCar>("CameraFollowCar");
  ComponentRegistry::Register<CameraFollowChar>("CameraFollowChar");
  ComponentRegistry::Register<CarUserControl>("CarUserControl");
  ComponentRegistry::Register<WaterKill>("WaterKill");
  ComponentRegistry::Register<CarWayPoint>("CarWayPoint");
  ComponentRegistry::Register<CarEnterBtn>("CarEnterBtn");
  ComponentRegistry::Register<CarDetecting>("CarDetecting");
  ComponentRegistry::Register<CarLife>("CarLife");
  ComponentRegistry::Register<CarPaint>("CarPaint");
  ComponentRegistry::Register<CarSounds>("CarSounds");
  ComponentRegistry::Register<CarRighting>("CarRighting");
  ComponentRegistry::Register<SitInCar>("SitInCar");
  ComponentRegistry::Register<Gidrant>("Gidrant");
  ComponentRegistry::Register<FontanForce>("FontanForce");
  // These two bring in their own sets, so a car command or a population type is added in those
  // functions and not in the list above.
  RegisterCarCommands();
  RegisterPopulation();
}

}  // namespace game
