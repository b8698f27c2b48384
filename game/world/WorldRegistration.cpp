#include "game/world/WorldRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/world/AIChar.h"
#include "game/world/AttakeOnPlayer.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarUserControl.h"
#include "game/world/Healthbars.h"

namespace game {

void RegisterWorld() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AIChar>("AIChar");
  ComponentRegistry::Register<AttakeOnPlayer>("AttakeOnPlayer");
  ComponentRegistry::Register<Healthbars>("Healthbars");
  ComponentRegistry::Register<CameraFollowCar>("CameraFollowCar");
  ComponentRegistry::Register<CameraFollowChar>("CameraFollowChar");
  ComponentRegistry::Register<CarUserControl>("CarUserControl");
}

}  // namespace game
