// Cloning a 50-object template (instancing a pedestrian, a car, a window).

#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Times two ways of getting the same tree of Part objects: running BuildTree on each pass, or
// running it once and copying the result with engine::Instantiate. Both destroy the new tree and
// reclaim it inside the timed loop, so teardown counts in both figures. Part carries a float, an
// int, a string, a vector and a reference to the root, to give a copy varied fields.
class Part : public engine::Component {
public:
  float mass = 1.0f;
  int hits = 3;
  std::string label = "limb";
  engine::Vector3 offset{0.0f, 1.0f, 0.0f};
  engine::Ref<engine::GameObject> rootRef;
  void Fields(engine::FieldVisitor& v) override {
    v("mass", mass);
    v("hits", hits);
    v("label", label);
    v("offset", offset);
    v("rootRef", rootRef);
  }
};

// The same 50-object tree built in code: the floor a clone cannot beat.
engine::GameObject* BuildTree() {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->SetActive(false);
  engine::Transform* parent = &root->transform();
  // Starts at 1 because the root is the first of the 50 objects.
  for (int i = 1; i < 50; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Part" + std::to_string(i), parent);
    go->AddComponent<Part>()->rootRef = root;
    // Every seventh part becomes the parent of those after it: parts 1 to 7 hang from the root, 8
    // to 14 from part 7, and so on down to part 49, seven levels deep.
    if (i % 7 == 0) parent = &go->transform();
  }
  return root;
}

void BM_Build50ObjectTreeInCode(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  for (auto _ : state) {
    engine::GameObject* tree = BuildTree();
    benchmark::DoNotOptimize(tree);
    engine::Destroy(tree);
    // No frame runs in this loop, so reclaiming is asked for directly.
    runtime.ReclaimDestroyed();
  }
}
BENCHMARK(BM_Build50ObjectTreeInCode)->Unit(benchmark::kMicrosecond);

void BM_Clone50ObjectTemplate(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::ComponentRegistry::Register<Part>("BenchPart");
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  engine::GameObject* root = BuildTree();
  for (auto _ : state) {
    engine::GameObject* clone = engine::Instantiate(*root);
    benchmark::DoNotOptimize(clone);
    engine::Destroy(clone);
    runtime.ReclaimDestroyed();
  }
}
BENCHMARK(BM_Clone50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
