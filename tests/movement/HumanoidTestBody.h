#pragma once

// The body every character test starts from, as the character templates
// build it: a 70 kg rigid body, the standing capsule, the humanoid's
// animator, limbs and ragdoll. Callers add the controller and whatever the
// character needs around it (inventory, life, player controls).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/movement/HumanoidBody.h"
#include "game/progress/movement/RagdollHelper.h"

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

}  // namespace movetest
