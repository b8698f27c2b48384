#include "app/Modules.h"

#include "engine/core/CoreCommands.h"
#include "engine/platform/InputCommands.h"

namespace app {

void RegisterModules() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterCoreCommands();
  engine::RegisterInputCommands();
}

}  // namespace app
