/*
 * Makes CarWayPoint known to the component registry under that name.
 */
#include "game/world/CityRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/world/CarWayPoint.h"

namespace game {

void RegisterCity() { engine::ComponentRegistry::Register<CarWayPoint>("CarWayPoint"); }

}  // namespace game
