// A crowd of characters walking and turning on open ground: Move every
// fixed step (ground ray, headroom cast, stamina), the animation step with
// root motion, and the physics step. Measured per fixed step, beside the
// lower bound of the same bodies with physics alone, and beside a crowd of
// pedestrians whose own decisions (alarm checks, walk points) steer them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "app/Modules.h"
#include "game/ai/AIChar.h"
#include "game/character/CharLife.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kStep = 0.02;  // one fixed step per frame

// Walks in a circle: the input direction turns at a steady rate.
class CircleWalker : public engine::Component {
public:
  float phase = 0.0f;
  // Found once, as the game's input components do.
  void Start() override { character_ = GetComponent<game::ThirdPersonCharacter>(); }
  void FixedUpdate() override {
    const float a = phase + engine::Time::time();
    if (auto* tpc = character_.Get()) tpc->Move(Vector3(std::sin(a), 0.0f, std::cos(a)) * 0.6f, false, false);
  }

private:
  engine::Ref<game::ThirdPersonCharacter> character_;
};

// The lower bound's stand-in for a walker: the same turning walk, written
// straight into the body's velocity every fixed step, so the bodies stay
// awake and in motion as the crowd's do.
class CircleSlider : public engine::Component {
public:
  float phase = 0.0f;
  void Start() override { body_ = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    engine::Rigidbody* rb = body_.Get();
    if (rb == nullptr) return;
    const float a = phase + engine::Time::time();
    rb->SetVelocity(Vector3(std::sin(a), 0.0f, std::cos(a)) * kWalkSpeed + Vector3(0.0f, rb->velocity().y, 0.0f));
  }

private:
  static constexpr float kWalkSpeed = 1.0f;
  engine::Ref<engine::Rigidbody> body_;
};

double PeakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

struct Ground {
  engine::Runtime runtime;
  explicit Ground() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::KeyValueStore::OpenInMemory();
    runtime.scenes().CreateEmptyScene("Bench");
    auto* box = GameObject::Create("Terrain")->AddComponent<engine::BoxCollider>();
    box->SetSize({1000.0f, 1.0f, 1000.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
  }
};

Vector3 GridPosition(int i) {
  const int side = 40;
  return Vector3(static_cast<float>(i % side) * 4.0f - 80.0f, 0.0f, static_cast<float>(i / side) * 4.0f - 80.0f);
}

GameObject* MakeBody(int i) {
  GameObject* go = GameObject::Create("Walker" + std::to_string(i));
  go->transform().SetPosition(GridPosition(i));
  go->AddComponent<engine::Rigidbody>()->SetMass(70.0f);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0.0f, 0.9f, 0.0f});
  return go;
}

void BM_WalkingCrowd(benchmark::State& state) {
  Ground ground;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* go = MakeBody(i);
    go->AddComponent<engine::Animator>()->SetController("anim/Humanoid");
    go->AddComponent<game::HumanoidBody>();
    go->AddComponent<game::RagdollHelper>();
    go->AddComponent<game::ThirdPersonCharacter>();
    go->AddComponent<game::CharLife>();
    go->AddComponent<CircleWalker>()->phase = static_cast<float>(i);
  }
  ground.runtime.RunFrames(50, kStep);  // settle: first frames, Forward risen
  for (auto _ : state) ground.runtime.Frame(kStep);
  state.counters["us_per_character"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_WalkingCrowd)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Lower bound: the same capsules as plain rigid bodies sliding on the
// ground, kept walking every step as the crowd is (a body left alone
// falls asleep and costs next to nothing), with nothing else deciding how
// they move.
void BM_PhysicsOnlyCrowd(benchmark::State& state) {
  Ground ground;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* go = MakeBody(i);
    go->GetComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::kFreezeRotation);
    go->AddComponent<CircleSlider>()->phase = static_cast<float>(i);
  }
  ground.runtime.RunFrames(50, kStep);
  for (auto _ : state) ground.runtime.Frame(kStep);
  state.counters["awake_bodies"] = engine::Physics::World().stats().awakeBodies;
}
BENCHMARK(BM_PhysicsOnlyCrowd)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Peaceful pedestrians on the same grid: each walks to points it picks on
// the ground and, once a second, looks 50 m around for a fight to join.
// Nobody fights, so every decision is the peaceful one. The cost per
// pedestrian should hardly grow with the crowd.
void BM_PedestrianCrowd(benchmark::State& state) {
  Ground ground;
  app::RegisterModules();
  engine::Random::Seed(7);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* go = movetest::MakeHumanoidBody("Pedestrian" + std::to_string(i), GridPosition(i),
                                                {.inactive = true, .visuals = false});
    go->AddComponent<game::ThirdPersonCharacter>();
    go->AddComponent<game::CharLife>();
    go->AddComponent<game::AIChar>();
    go->SetActive(true);
  }
  ground.runtime.RunFrames(50, kStep);  // every pedestrian has decided once
  for (auto _ : state) ground.runtime.Frame(kStep);
  state.counters["us_per_character"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PedestrianCrowd)->Arg(200)->Arg(1000)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
