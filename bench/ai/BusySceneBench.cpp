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

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

void RunBusyTraining(benchmark::State& state, int chunks, int stepsPerChunk) {
  const int fighters = static_cast<int>(state.range(0));
  engine::Runtime runtime;
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  engine::KeyValueStore::OpenInMemory();
  game::AchievementsManager::Unload();
  app::RegisterModules();
  engine::Random::Seed(7);
  if (!runtime.scenes().LoadScene("Training")) {
    state.SkipWithError("the Training scene did not load");
    return;
  }
  runtime.Frame(kStep);
  if (GameObject* player = GameObject::Find("Player")) {
    if (auto* life = player->GetComponent<game::CharLife>()) life->lifes = 1e9f;
  }
  double slowestRate = 1e30;
  double firstRate = 0.0;
  double lastRate = 0.0;
  double totalWall = 0.0;
  int peakBodies = 0;
  for (auto _ : state) {
    for (int chunk = 0; chunk < chunks; ++chunk) {
      SpawnFighters(fighters - LivingFighters());
      const auto start = std::chrono::steady_clock::now();
      runtime.RunFrames(stepsPerChunk, kStep);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      totalWall += wall;
      const double rate = stepsPerChunk * kStep / wall;
      if (chunk == 0) firstRate = rate;
      lastRate = rate;
      slowestRate = std::min(slowestRate, rate);
      peakBodies = std::max(peakBodies, engine::Physics::World().stats().bodies);
      state.counters["rate_minute_" + std::to_string(chunk + 1)] = rate;
    }
  }
  state.counters["game_s_per_wall_s"] = chunks * stepsPerChunk * kStep / totalWall;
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

}  // namespace
