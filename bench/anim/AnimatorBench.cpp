// Cost of the animation step for a crowd on the humanoid controller,
// beside its lower bound: the same bone writes without any evaluation.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;
using engine::HumanBodyBones;

GameObject* MakeHumanoid(int index) {
  GameObject* root = GameObject::Create("Walker" + std::to_string(index));
  for (int b = 0; b < engine::kHumanBoneCount; ++b) {
    GameObject::Create(std::string(engine::HumanBoneName(static_cast<HumanBodyBones>(b))), &root->transform());
  }
  root->transform().SetPosition({static_cast<float>(index), 0.0f, 0.0f});
  return root;
}

struct Crowd {
  engine::Runtime runtime;
  std::vector<engine::Animator*> animators;
  explicit Crowd(int count) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    runtime.scenes().CreateEmptyScene("Bench");
    for (int i = 0; i < count; ++i) {
      engine::Animator* a = MakeHumanoid(i)->AddComponent<engine::Animator>();
      a->SetController("anim/Humanoid");
      a->SetFloat("Forward", static_cast<float>(i % 10) / 10.0f);
      a->SetFloat("Turn", static_cast<float>(i % 3) - 1.0f);
      animators.push_back(a);
    }
  }
};

void BM_AnimateHumanoids(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (engine::Animator* a : crowd.animators) a->Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateHumanoids)->Arg(200)->Arg(1000);

// Lower bound: writing every bone's pose once, as the step must.
void BM_WriteBonesOnly(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (engine::Animator* a : crowd.animators) {
      for (int b = 0; b < engine::kHumanBoneCount; ++b) {
        engine::Transform* t = a->GetBoneTransform(static_cast<HumanBodyBones>(b));
        t->SetLocalRotation(engine::kIdentityRotation);
        t->SetLocalPosition(engine::Vector3(0.0f));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteBonesOnly)->Arg(200)->Arg(1000);

}  // namespace
