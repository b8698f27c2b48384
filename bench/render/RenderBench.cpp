// One rendered frame of the sandbox scene with extra equal boxes, on SDL's
// offscreen driver (mesa llvmpipe). Instancing should keep the draw calls
// flat however many boxes there are; the 0-box run is the lower bound the
// others are read against. The CPU column is the main thread's time for the
// whole frame; renderStepMs is the wall time of its render step.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/desktop/DisplaySettings.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/desktop/Window.h"
#include "engine/ui/UiRegistration.h"

namespace {

void BM_SandboxFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  engine::RegisterPhysicsComponents();
  engine::DisplaySettings display;
  std::string error;
  auto window = engine::Window::Open("bench", display, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::Runtime runtime;
    runtime.scenes().CreateEmptyScene("Bench");
    engine::SceneBuilder builder("scenes/Sandbox", runtime.scenes().activeScene());
    builder.BuildAll();
    auto& render = runtime.System<engine::RenderSystem>();
    render.Attach();
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    render.SetOutputSize(w, h);
    const int boxes = static_cast<int>(state.range(0));
    for (int i = 0; i < boxes; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Box");
      go->transform().SetPosition(
          {static_cast<float>(i % 40) - 20.0f, 1.0f + static_cast<float>(i / 40) * 0.6f, 10.0f});
      go->transform().SetLocalScale(engine::Vector3(0.4f));
      go->AddComponent<engine::MeshRenderer>()->material.color = {0.8f, 0.6f, 0.3f, 1.0f};
    }
    runtime.RunFrames(3, 1.0 / 60.0);  // uploads and caches warm
    glFinish();
    for (auto _ : state) {
      runtime.Frame(1.0 / 60.0);
      glFinish();  // llvmpipe draws on the CPU: count its work in the frame
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["instances"] = render.stats().instances;
    state.counters["renderStepMs"] = render.lastRenderMilliseconds();
    runtime.scenes().CreateEmptyScene("Empty");
    runtime.ReclaimDestroyed();
  }
}
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
