// A hundred fighters in one brawl among twenty fires: decisions (target
// searches, neighbours' alarms), chasing and hand-to-hand attacks, with the
// controllers, animation, physics and the fires' triggers beneath them.
// Measured per fixed step: the mean, and the slowest step, which shows
// whether the decisions stay spread over the ticks. Without the fires
// beside it for comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/Modules.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "game/ai/AIChar.h"
#include "game/combat/Fire.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr int kFighters = 100;

struct Brawl {
  engine::Runtime runtime;
  explicit Brawl(int fires) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::KeyValueStore::OpenInMemory();
    app::RegisterModules();
    engine::Random::Seed(3);
    runtime.scenes().CreateEmptyScene("Bench");
    auto* box = GameObject::Create("Terrain")->AddComponent<engine::BoxCollider>();
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    for (int i = 0; i < kFighters; ++i) MakeFighter(i);
    const engine::TemplateRef fire{"effects/Fire"};
    for (int i = 0; i < fires; ++i) {
      GameObject* go = fire.Instantiate(
          Vector3(static_cast<float>(i % 5) * 5.0f - 10.0f, 0.0f, static_cast<float>(i / 5) * 5.0f - 8.0f),
          engine::kIdentityRotation);
      if (go != nullptr) go->GetComponent<game::Fire>()->lifeTime = 1e9f;  // burns for the whole run
    }
  }
  static void MakeFighter(int i) {
    const Vector3 at(static_cast<float>(i % 10) * 2.5f - 12.0f, 0.0f, static_cast<float>(i / 10) * 2.5f - 12.0f);
    GameObject* go =
        movetest::MakeHumanoidBody("Fighter" + std::to_string(i), at, {.inactive = true, .visuals = false});
    go->AddComponent<game::ThirdPersonCharacter>();
    // Nobody falls for good: the brawl keeps all its fighters.
    go->AddComponent<game::CharLife>()->lifes = 1e9f;
    auto* ai = go->AddComponent<game::AIChar>();
    go->SetActive(true);
    // Every tenth starts it; the rest join when they see them.
    if (i % 10 == 0) ai->FigthingOn();
  }
};

void BM_Brawl(benchmark::State& state) {
  Brawl brawl(static_cast<int>(state.range(0)));
  brawl.runtime.RunFrames(5 * 50, kStep);  // everyone has joined in
  double slowest = 0.0;
  double total = 0.0;
  double awake = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    brawl.runtime.Frame(kStep);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, ms);
    total += ms;
    awake += engine::Physics::World().stats().awakeBodies;
  }
  int fighting = 0;
  int down = 0;
  for (const game::AIChar* ai : engine::FindObjectsOfType<game::AIChar>()) {
    fighting += ai->Fighting_mode_ai() ? 1 : 0;
    down += ai->character() != nullptr && ai->character()->ragdolled() ? 1 : 0;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["mean_step_ms"] = mean;
  state.counters["slowest_step_ms"] = slowest;
  state.counters["slowest_over_mean"] = slowest / mean;
  state.counters["fighting"] = fighting;
  // Fallen fighters are ragdolls of a dozen jointed bodies each: the
  // physics step, not the brains, is what a pile of them costs.
  state.counters["ragdolled"] = down;
  // At the end: how many of the bodies still cost a full step, and the
  // pairs the broadphase hands on.
  const engine::PhysicsStats physics = engine::Physics::World().stats();
  state.counters["awake_bodies"] = physics.awakeBodies;
  // What the physics step mostly costs: the bodies awake along the way.
  state.counters["mean_awake_bodies"] = awake / static_cast<double>(state.iterations());
  // Fallen limbs at rest in a heap that never sleeps as a whole.
  state.counters["resting_bodies"] = physics.restingBodies;
  state.counters["pairs"] = physics.overlappingPairs;
}
// The argument is the number of fires among the fighters.
BENCHMARK(BM_Brawl)->Arg(20)->Arg(0)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
