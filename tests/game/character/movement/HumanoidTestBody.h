#pragma once

// What every character test starts from: the body as the character
// templates build it (a 70 kg rigid body, the standing capsule, the
// humanoid's animator, limbs and ragdoll), to which callers add the
// controller and whatever else the character needs, and a life that records
// the blows it is dealt.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharLife.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"

namespace movetest {

struct HumanoidOptions {
  // Built switched off and woken whole later, as a template's instance is,
  // so every component sees the others in its Awake.
  bool inactive = false;
  // Limb meshes only matter for pictures; headless tests can skip them.
  // Read in the body's Awake, so leaving them out needs `inactive`.
  bool visuals = true;
};

inline engine::GameObject* MakeHumanoidBody(const std::string& name, const engine::Vector3& at,
                                            HumanoidOptions options = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  if (options.inactive) go->SetActive(false);
  go->transform().SetPosition(at);
  go->AddComponent<engine::Rigidbody>()->SetMass(70.0f);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0.0f, 0.9f, 0.0f});
  go->AddComponent<engine::Animator>()->SetController("anim/Humanoid");
  go->AddComponent<game::HumanoidBody>()->visuals = options.visuals;
  go->AddComponent<game::RagdollHelper>();
  return go;
}

// A life that only records the blows it is dealt, for tests of who hits
// whom and how hard.
class RecordingLife : public game::CharLife {
public:
  struct Blow {
    float v;
    float knockDownProbability;
  };
  std::vector<Blow> blows;
  void SetDamage(float v, float knockDownProbability) override { blows.push_back({v, knockDownProbability}); }
  float Total() const {
    float sum = 0.0f;
    for (const Blow& b : blows) sum += b.v;
    return sum;
  }
};

}  // namespace movetest
