// Loading a 1,000-object scene file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

// Times loading a generated scene through the scene system against parsing the same JSON and
// creating the objects by hand. WriteScene puts the file in a temporary content root; the first
// benchmark makes that the resource root and loads the scene by name, while the second opens the
// file itself. Marker is the one component on each object, filled from the file in both.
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
    // The comma goes before each object but the first, so none trails. Objects lie in rows of 40:
    // object 401 is at x 1, z 10, turned 41 degrees, with kind 1.
    out << (i ? ",\n" : "") << "{ \"name\": \"Obj" << i << "\", \"position\": [" << i % 40 << ", 0, " << i / 40
        << "], \"rotation\": [0, " << i % 360 << ", 0], \"components\": [ { \"type\": \"BenchMarker\", "
        << "\"fields\": { \"radius\": 2.5, \"kind\": " << i % 5 << " } } ] }";
  }
  out << "\n] }\n";
  return root;
}

void BM_Load1000ObjectScene(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  // The name must match the type that WriteScene puts in the file.
  engine::ComponentRegistry::Register<Marker>("BenchMarker");
  engine::Resources::SetRoot(WriteScene(1000));
  engine::Runtime runtime;
  for (auto _ : state) {
    if (!runtime.scenes().LoadScene("Big")) state.SkipWithError("scene did not load");
  }
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

// The floor: parsing the same file and making the same objects in code.
void BM_ParseAndCreate1000ObjectsDirect(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto root = WriteScene(1000);
  std::ifstream in(root / "scenes" / "Big.json");
  std::stringstream text;
  // Read once before timing, so the floor includes parsing but no disk access.
  text << in.rdbuf();
  engine::Runtime runtime;
  for (auto _ : state) {
    runtime.scenes().CreateEmptyScene("Big");
    const nlohmann::json doc = nlohmann::json::parse(text.str());
    for (const auto& node : doc["objects"]) {
      engine::GameObject* go = engine::GameObject::Create(node["name"].get<std::string>());
      const auto& p = node["position"];
      go->transform().SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
      // Only the y angle is read, since WriteScene writes the other two as 0.
      go->transform().SetLocalEulerAngles({0.0f, node["rotation"][1].get<float>(), 0.0f});
      auto* m = go->AddComponent<Marker>();
      // Fields are taken by fixed position, as each object has exactly one component; no type name
      // is looked up.
      m->radius = node["components"][0]["fields"]["radius"].get<float>();
      m->kind = node["components"][0]["fields"]["kind"].get<int>();
    }
  }
}
BENCHMARK(BM_ParseAndCreate1000ObjectsDirect)->Unit(benchmark::kMillisecond);

}  // namespace
