// Raising an event beside the plain virtual call a hand-written observer
// list would make over the same handlers: the cost of the event's safety
// (handlers that unsubscribe, subscribe or destroy the event meanwhile).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace {

constexpr int kHandlers = 8;

struct Listener {
  virtual ~Listener() = default;
  virtual void OnChanged(float current, float max) = 0;
};

struct Counter final : Listener {
  float* total;
  explicit Counter(float* t) : total(t) {}
  void OnChanged(float current, float max) override { *total += current / max; }
};

void BM_EventRaise(benchmark::State& state) {
  engine::Event<float, float> changed;
  float total = 0.0f;
  std::vector<engine::Subscription> subscriptions;
  for (int i = 0; i < kHandlers; ++i) {
    subscriptions.push_back(changed.Subscribe([&total](float current, float max) { total += current / max; }));
  }
  float v = 1.0f;
  for (auto _ : state) {
    changed.Raise(v, 100.0f);
    v += 1.0f;
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventRaise);

void BM_VirtualCallLoop(benchmark::State& state) {
  float total = 0.0f;
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int i = 0; i < kHandlers; ++i) listeners.push_back(std::make_unique<Counter>(&total));
  float v = 1.0f;
  for (auto _ : state) {
    for (const auto& listener : listeners) listener->OnChanged(v, 100.0f);
    v += 1.0f;
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_VirtualCallLoop);

}  // namespace
