// A frame of the city at full life: the generated Level1 with a crowd of
// pedestrians on its sidewalks and cars driving its lanes, everything but
// the drawing (physics, the brains, the AI drivers, the spawners, the
// follow camera and the mini-map). The argument scales the population:
// 1 is a hundred pedestrians and thirty cars. Also: how long the scene
// takes to load, and the process's resident memory once it is full.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRef.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "game/world/EmptyCarsGenerator.h"
#include "game/world/Peshehodes.h"
#include "game/world/TrafficCarsGenerator.h"
#include "game/world/TrafficCensus.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct City {
  engine::Runtime runtime;
  City() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Device::SetScreenSize(1280, 720);
    app::RegisterModules();
    engine::Random::Seed(7);
    runtime.scenes().LoadScene("Level1");
    // The plaza's fighters would turn the crowd into a brawl.
    for (const char* name : {"EnemyFist", "EnemyFist2", "EnemyFist3"}) {
      if (GameObject* fighter = GameObject::Find(name)) engine::Destroy(fighter);
    }
    runtime.RunFrames(1, kFrame);
  }

  // Sidewalk people at the markers nearest the hero, tracked by the spawner
  // (whose reach is widened so that it keeps them all), and traffic raised
  // to `cars` over the whole town.
  void Populate(int pedestrians, int cars) {
    auto* people = engine::FindObjectOfType<game::Peshehodes>();
    auto* traffic = engine::FindObjectOfType<game::TrafficCarsGenerator>();
    people->limit = pedestrians;
    people->dist = 1000.0f;
    traffic->limit = cars;
    traffic->spawnDistance = 400.0f;
    const engine::Vector3 hero = GameObject::Find("Player")->transform().position();
    std::vector<GameObject*> marks;
    for (engine::Transform* t : GameObject::Find("PeshehodMarks")->transform().children())
      marks.push_back(&t->gameObject());
    std::sort(marks.begin(), marks.end(), [&](const GameObject* a, const GameObject* b) {
      return glm::distance(a->transform().position(), hero) < glm::distance(b->transform().position(), hero);
    });
    const engine::TemplateRef pedestrian{"templates/Pedestrian"};
    for (int i = 0; i < pedestrians && i < static_cast<int>(marks.size()); ++i) {
      const engine::Transform& at = marks[static_cast<std::size_t>(i)]->transform();
      people->chars.emplace_back(pedestrian.Instantiate(at.position() - engine::Vector3(0, 0.5f, 0), at.rotation()));
    }
    // A batch places a car every 0.1 s; then everyone gets going.
    runtime.RunFrames(static_cast<int>((cars * 0.1 + 10.0) / kFrame), kFrame);
  }
};

void BM_CityFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  City city;
  city.Populate(100 * scale, 30 * scale);
  double total = 0.0, slowest = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    city.runtime.Frame(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    slowest = std::max(slowest, ms);
  }
  auto* census = engine::FindObjectOfType<game::TrafficCensus>();
  census->Sample(0.0f);
  state.counters["mean_frame_ms"] = total / static_cast<double>(state.iterations());
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["pedestrians"] = census->counts().pedestrians;
  state.counters["cars_driving"] = census->counts().driving;
  state.counters["cars_standing"] = census->counts().parked + census->counts().stuck;
  state.counters["rss_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_CityFrame)->Arg(1)->Arg(2)->Arg(4)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_LoadLevel1(benchmark::State& state) {
  for (auto _ : state) {
    City city;
    benchmark::DoNotOptimize(GameObject::Find("Terrain"));
  }
}
BENCHMARK(BM_LoadLevel1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
