// Update dispatch through the runtime's frame vs its floor: a plain loop of
// virtual calls over the same components (same objects, same memory), and,
// for scale, over compact objects that were allocated back to back.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kComponents = 10000;

class Ticker : public engine::Component {
public:
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};

struct PlainTicker final : PlainBase {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_RuntimeFrameUpdate10k(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
  runtime.Frame(0.0);                       // Start, and the unused callbacks drop out of their lists
  for (auto _ : state) runtime.Frame(0.0);  // no fixed step: the update phase alone
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RuntimeFrameUpdate10k);

void BM_PlainVirtualLoopSameComponents10k(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  std::vector<engine::Component*> components;
  for (int i = 0; i < kComponents; ++i) components.push_back(engine::GameObject::Create("T")->AddComponent<Ticker>());
  for (auto _ : state) {
    for (engine::Component* c : components) c->Update();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoopSameComponents10k);

void BM_PlainVirtualLoopCompact10k(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainTicker>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoopCompact10k);

}  // namespace
