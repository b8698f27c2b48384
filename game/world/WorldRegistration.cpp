#include "game/world/WorldRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/AiRegistration.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarUserControl.h"
#include "game/world/CarWayPoint.h"
#include "game/world/PopulationRegistration.h"
#include "game/world/WaterKill.h"

namespace game {

void RegisterWorld() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<CameraFollowCar>("CameraFollowCar");
  ComponentRegistry::Register<CameraFollowChar>("CameraFollowChar");
  ComponentRegistry::Register<CarUserControl>("CarUserControl");
  ComponentRegistry::Register<WaterKill>("WaterKill");
  ComponentRegistry::Register<CarWayPoint>("CarWayPoint");
  RegisterPopulation();
}

}  // namespace game
