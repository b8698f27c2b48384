/*
 * Saves pictures of the window at a fixed period while the game runs on a desktop or in the
 * editor. Start decides once whether shooting is possible, and only then launches the coroutine,
 * which loops without an end of its own.
 */
#include "game/world/screenShoote.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

namespace game {
namespace {

bool OnDesktopWithWindow() {
  const engine::DevicePlatform platform = engine::Device::platform();
  if (platform != engine::DevicePlatform::Desktop && platform != engine::DevicePlatform::Editor) return false;
  // A run without a RenderSystem has no picture to save.
  return engine::Runtime::Current().FindSystem<engine::RenderSystem>() != nullptr;
}

// Beside the save file; a game without one (a memory store) has no data
// folder to write into.
std::filesystem::path DataFolder() {
  if (!engine::KeyValueStore::HasInstance()) return {};
  return engine::KeyValueStore::Instance().file().parent_path();
}

}  // namespace

void screenShoote::Start() {
  // The empty path stands for "no data folder", so a memory store ends the matter here.
  if (OnDesktopWithWindow() && !DataFolder().empty()) StartCoroutine(Shoot());
}

engine::Coroutine screenShoote::Shoot() {
  for (;;) {
    co_await engine::WaitForSeconds(kPeriod);
    // The shot waits for the end of the frame in which the period ran out.
    co_await engine::EndOfFrame{};
    const std::string file =
        DataFolder().string() + "/screen" + std::to_string(engine::Random::Range(0, 11111)) + ".png";
    std::string error;
    if (engine::WriteScreenshot(file, engine::Device::screenWidth(), engine::Device::screenHeight(), error)) {
      engine::Log::Info("screenshot written to " + file);
    } else {
      // A failed shot is only logged; the loop tries again after the next period.
      engine::Log::Warning("screenshot: " + error);
    }
  }
}

}  // namespace game
