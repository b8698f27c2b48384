// A template file from outside: loaded as a prototype, instantiated twice
// (the second from the cache) and run for two frames.

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  app::RegisterModules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("template.json", data, size);
  engine::KeyValueStore::OpenInMemory();
  game::AchievementsManager::Unload();
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Fuzz");
  for (int copy = 0; copy < 2; ++copy) {
    if (const engine::GameObject* prototype = engine::Resources::LoadTemplate(path)) engine::Instantiate(*prototype);
  }
  runtime.RunFrames(2, 1.0 / 60.0);
  return 0;
}
