// The training field under load: fist fighters spawned in a ring round the
// player, who cannot die, so the fight goes on and the fallen pile up and
// are cleared away. Ten minutes of game time in one-minute chunks, each
// measured in game seconds per wall second: a scene that stays fast only
// while it is fresh shows as a falling rate over the chunks. Fresh fighters
// replace the fallen at the start of every minute, as in the soak.
// The argument is the number of fighters (0: the field as it is).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/KeyValueStore.h"
#include "game/ai/AIChar.h"
#include "game/character/CharLife.h"
#include "game/progress/AchievementsManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kStep = 0.02;  // one fixed step per frame
constexpr int kStepsPerChunk = 60 * 50;
constexpr int kChunks = 10;

int LivingFighters() {
  int living = 0;
  for (const game::AIChar* ai : engine::FindObjectsOfType<game::AIChar>()) {
    const auto* life = ai->GetComponent<game::CharLife>();
    living += ai->Fighting_mode_ai() && life != nullptr && life->lifes > 0.0f ? 1 : 0;
  }
  return living;
}

void SpawnFighters(int count) {
  const engine::TemplateRef fighter{"templates/EnemyFist"};
  for (int i = 0; i < count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
    const float radius = 8.0f + static_cast<float>(i % 4) * 3.0f;
    fighter.Instantiate(Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius), engine::kIdentityRotation);
  }
}

// The Training field with a player who cannot die; false if it did not load.
bool LoadTraining(engine::Runtime& runtime, benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  engine::KeyValueStore::OpenInMemory();
  game::AchievementsManager::Unload();
  app::RegisterModules();
  engine::Random::Seed(7);
  if (!runtime.scenes().LoadScene("Training")) {
    state.SkipWithError("the Training scene did not load");
    return false;
  }
  runtime.Frame(kStep);
  if (GameObject* player = GameObject::Find("Player")) {
    if (auto* life = player->GetComponent<game::CharLife>()) life->lifes = 1e9f;
  }
  return true;
}

void RunBusyTraining(benchmark::State& state, int chunks, int stepsPerChunk) {
  const int fighters = static_cast<int>(state.range(0));
  engine::Runtime runtime;
  if (!LoadTraining(runtime, state)) return;
  double slowestRate = 1e30;
  double firstRate = 0.0;
  double lastRate = 0.0;
  double totalWall = 0.0;
  double physicsMilliseconds = 0.0;
  int peakBodies = 0;
  for (auto _ : state) {
    for (int chunk = 0; chunk < chunks; ++chunk) {
      SpawnFighters(fighters - LivingFighters());
      const auto start = std::chrono::steady_clock::now();
      for (int frame = 0; frame < stepsPerChunk; ++frame) {
        runtime.Frame(kStep);
        physicsMilliseconds += engine::Physics::World().stats().lastStepMilliseconds;
      }
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      totalWall += wall;
      const double rate = stepsPerChunk * kStep / wall;
      if (chunk == 0) firstRate = rate;
      lastRate = rate;
      slowestRate = std::min(slowestRate, rate);
      const engine::PhysicsStats stats = engine::Physics::World().stats();
      peakBodies = std::max(peakBodies, stats.bodies);
      const std::string minute = std::to_string(chunk + 1);
      state.counters["rate_minute_" + minute] = rate;
      state.counters["awake_minute_" + minute] = stats.awakeBodies;
      state.counters["contacts_minute_" + minute] = stats.contacts;
      state.counters["pairs_minute_" + minute] = stats.overlappingPairs;
      state.counters["colliders_minute_" + minute] = stats.colliders;
    }
  }
  state.counters["game_s_per_wall_s"] = chunks * stepsPerChunk * kStep / totalWall;
  // The physics step's own share: at 20 times real time a whole frame has
  // one millisecond.
  state.counters["physics_ms_per_step"] = physicsMilliseconds / (chunks * stepsPerChunk);
  state.counters["frame_ms"] = totalWall * 1000.0 / (chunks * stepsPerChunk);
  state.counters["slowest_minute_rate"] = slowestRate;
  // Flat: the last minute runs as fast as the first.
  state.counters["last_over_first"] = lastRate / firstRate;
  state.counters["peak_bodies"] = peakBodies;
  state.counters["bodies_at_end"] = engine::Physics::World().stats().bodies;
}

void BM_BusyTraining(benchmark::State& state) { RunBusyTraining(state, kChunks, kStepsPerChunk); }
BENCHMARK(BM_BusyTraining)->Arg(200)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

// Twenty game seconds of the same fight: short enough to run under a
// profiler that counts instructions, where the full ten minutes would not.
void BM_BusyTrainingBrief(benchmark::State& state) { RunBusyTraining(state, 1, 20 * 50); }
BENCHMARK(BM_BusyTrainingBrief)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// The cost the busy field's worst moment comes down to, on its own: the
// fighters killed at once in a pile beside the player, falling into a heap
// of ragdolls that lies there until the corpses go. Measured second by
// second of game time, with how many bodies are still awake at the end of
// each second: a heap that settles should cost little once it lies still.
// The argument is the number of corpses; the second, the seconds measured
// (the corpses go at ten).
void BM_RagdollHeap(benchmark::State& state) {
  const int corpses = static_cast<int>(state.range(0));
  const int seconds = static_cast<int>(state.range(1));
  engine::Runtime runtime;
  if (!LoadTraining(runtime, state)) return;
  const GameObject* player = GameObject::Find("Player");
  const Vector3 beside =
      (player != nullptr ? player->transform().position() : Vector3(0.0f)) + Vector3(4.0f, 0.0f, 0.0f);
  // Columns half a body apart, one fighter above another: they land on
  // each other and tangle.
  constexpr int kColumnsPerSide = 5;
  const engine::TemplateRef fighter{"templates/EnemyFist"};
  std::vector<engine::Ref<game::CharLife>> lives;
  for (int i = 0; i < corpses; ++i) {
    const int column = i % (kColumnsPerSide * kColumnsPerSide);
    const int level = i / (kColumnsPerSide * kColumnsPerSide);
    const Vector3 offset(static_cast<float>(column % kColumnsPerSide) * 0.5f, 0.2f + static_cast<float>(level) * 2.0f,
                         static_cast<float>(column / kColumnsPerSide) * 0.5f);
    if (GameObject* go = fighter.Instantiate(beside + offset, engine::kIdentityRotation)) {
      lives.emplace_back(go->GetComponent<game::CharLife>());
    }
  }
  runtime.Frame(kStep);  // everyone starts, then falls dead
  for (const engine::Ref<game::CharLife>& ref : lives) {
    if (game::CharLife* life = ref.Get()) life->SetDamage(life->lifes + 1.0f, 1.0f);
  }
  double totalWall = 0.0;
  for (auto _ : state) {
    for (int second = 1; second <= seconds; ++second) {
      const auto start = std::chrono::steady_clock::now();
      runtime.RunFrames(50, kStep);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      totalWall += wall;
      const std::string at = std::to_string(second);
      state.counters["rate_s" + at] = 1.0 / wall;
      const engine::PhysicsStats stats = engine::Physics::World().stats();
      state.counters["awake_s" + at] = stats.awakeBodies;
      state.counters["pairs_s" + at] = stats.overlappingPairs;
      state.counters["contacts_s" + at] = stats.contacts;
    }
  }
  state.counters["game_s_per_wall_s"] = seconds / totalWall;
  state.counters["bodies"] = engine::Physics::World().stats().bodies;
}
BENCHMARK(BM_RagdollHeap)->Args({200, 9})->Iterations(1)->Unit(benchmark::kSecond);
// Three seconds, for a profiler that counts instructions.
BENCHMARK(BM_RagdollHeap)->Args({200, 3})->Name("BM_RagdollHeapBrief")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
