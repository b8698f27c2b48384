// Loading a 1,000-object scene file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

class Marker : public engine::Component {
public:
  float radius = 1.0f;
  int kind = 0;
  void Fields(engine::FieldVisitor& v) override {
    v("radius", radius);
    v("kind", kind);
  }
};

std::filesystem::path WriteScene(int objects) {
  const auto root = std::filesystem::temp_directory_path() / "herocity_bench_content";
  std::filesystem::create_directories(root / "scenes");
  std::ofstream out(root / "scenes" / "Big.json");
  out << "{ \"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    out << (i ? ",\n" : "") << "{ \"name\": \"Obj" << i << "\", \"position\": [" << i % 40 << ", 0, " << i / 40
        << "], \"rotation\": [0, " << i % 360 << ", 0], \"components\": [ { \"type\": \"BenchMarker\", "
        << "\"fields\": { \"radius\": 2.5, \"kind\": " << i % 5 << " } } ] }";
  }
  out << "\n] }\n";
  return root;
}

void BM_Load1000ObjectScene(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::ComponentRegistry::Register<Marker>("BenchMarker");
  engine::Resources::SetRoot(WriteScene(1000));
  engine::Runtime runtime;
  for (auto _ : state) {
    if (!runtime.scenes().LoadScene("Big")) state.SkipWithError("scene did not load");
  }
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
