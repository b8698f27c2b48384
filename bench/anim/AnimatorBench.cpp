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

// Builds crowds of humanoids in code and times separate parts of their animation work. Each
// benchmark makes its own Crowd before the timed loop, so spawning stays out of the figures, then
// visits each animator once per pass. Passes times crowd size are reported as items, so the rates
// are per character and can be compared between crowds of 200 and 1000. The parameter benchmarks
// never step the animators.
GameObject* MakeHumanoid(int index) {
  GameObject* root = GameObject::Create("Walker" + std::to_string(index));
  for (int b = 0; b < engine::kHumanBoneCount; ++b) {
    GameObject::Create(std::string(engine::HumanBoneName(static_cast<HumanBodyBones>(b))), &root->transform());
  }
  root->transform().SetPosition({static_cast<float>(index), 0.0f, 0.0f});
  return root;
}

// The runtime is declared first so that it exists before the constructor body creates objects, and
// so that it outlives the list of plain pointers, which owns nothing.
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
      // Spreads the crowd over 30 parameter pairs: Forward runs from 0.0 to 0.9 and Turn is -1, 0
      // or 1. Walker 17 gets 0.7 and 1.
      a->SetFloat("Forward", static_cast<float>(i % 10) / 10.0f);
      a->SetFloat("Turn", static_cast<float>(i % 3) - 1.0f);
      animators.push_back(a);
    }
  }
};

void BM_AnimateHumanoids(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Stepped directly rather than through runtime.Frame, so no other frame work is counted.
    for (engine::Animator* a : crowd.animators) a->Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateHumanoids)->Arg(200)->Arg(1000);

// What a character pays each step to set its animator's parameters, by name
// and by ids that keep the names' indices.
void BM_SetParametersByName(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (engine::Animator* a : crowd.animators) {
      a->SetFloat("Forward", 0.5f, 0.1f, 1.0f / 60.0f);
      a->SetFloat("Turn", 0.0f, 0.1f, 1.0f / 60.0f);
      a->SetBool("Crouch", false);
      a->SetBool("OnGround", true);
      a->SetFloat("JumpLeg", 0.5f);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetParametersByName)->Arg(200);

void BM_SetParametersById(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  // Made once, outside the timed loop, and shared by the whole crowd. The values set below match
  // the by-name benchmark, so the two rates can be compared.
  engine::AnimatorParameterId forward("Forward"), turn("Turn"), crouch("Crouch"), onGround("OnGround"),
      jumpLeg("JumpLeg");
  for (auto _ : state) {
    for (engine::Animator* a : crowd.animators) {
      a->SetFloat(forward, 0.5f, 0.1f, 1.0f / 60.0f);
      a->SetFloat(turn, 0.0f, 0.1f, 1.0f / 60.0f);
      a->SetBool(crouch, false);
      a->SetBool(onGround, true);
      a->SetFloat(jumpLeg, 0.5f);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetParametersById)->Arg(200);

// Lower bound: writing every bone's pose once, as the step must.
void BM_WriteBonesOnly(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (engine::Animator* a : crowd.animators) {
      for (int b = 0; b < engine::kHumanBoneCount; ++b) {
        // The lookup is timed too. Its result is used unchecked, which relies on MakeHumanoid
        // having made a child for each bone.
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
