#pragma once

// Characters with a real life component on open ground, for the life tests.

#include <string>

#include "app/Modules.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "game/progress/AchievementsManager.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace lifetest {

inline constexpr double kFrame = 1.0 / 50.0;  // one fixed step per frame

class LifeTest : public coretest::RuntimeTest {
protected:
  LifeTest() {
    // The money a character drops is a template with a body and a mesh.
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::AchievementsManager::achXmlPath = "xml/ach";
    game::AchievementsManager::levelsXmlPath = "xml/levels";
    engine::Random::Seed(7);
    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
  }
  ~LifeTest() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }

  game::CharLife* MakeCharacter(const std::string& name, const engine::Vector3& at, float lifes = 100.0f,
                                bool player = false) {
    engine::GameObject* go = movetest::MakeHumanoidBody(name, at, {.inactive = true, .visuals = false});
    go->AddComponent<game::ThirdPersonCharacter>();
    auto* life = go->AddComponent<game::CharLife>();
    if (player) {
      go->AddComponent<game::CharParameters>();
      go->AddComponent<game::ThirdPersonUserControl>();
    }
    life->lifes = lifes;
    go->SetActive(true);
    return life;
  }
  // A character with the player's parameters and controls; its parameters
  // give it full life (100 on a fresh store).
  game::CharLife* MakePlayer(const engine::Vector3& at = engine::Vector3(0.0f)) {
    return MakeCharacter("Player", at, 0.0f, true);
  }
  static bool Ragdolled(const game::CharLife* life) {
    const auto* helper = life->GetComponent<game::RagdollHelper>();
    return helper != nullptr && helper->ragdolled();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

}  // namespace lifetest
