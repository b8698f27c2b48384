// A scene file from outside: parsed, built with every game component
// registered, then two frames run so that Awake, Start and the first
// updates see whatever the file set up.

#include "app/Modules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  app::RegisterModules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("scene.json", data, size);
  engine::KeyValueStore::OpenInMemory();
  game::AchievementsManager::Unload();
  engine::Runtime runtime;
  engine::SceneBuilder builder(path, runtime.scenes().CreateEmptyScene("Fuzz"));
  builder.BuildAll();
  runtime.RunFrames(2, 1.0 / 60.0);
  return 0;
}
