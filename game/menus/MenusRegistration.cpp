#include "game/menus/MenusRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/GameMenu.h"

namespace game {

void RegisterMenus() { engine::ComponentRegistry::Register<GameMenu>("GameMenu"); }

}  // namespace game
