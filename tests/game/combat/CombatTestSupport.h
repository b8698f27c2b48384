#pragma once

// Weapons and their targets on open ground, built in code; one physics step
// per frame.

#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiRegistration.h"
#include "game/character/ICarDamage.h"
#include "game/combat/Inventory.h"
#include "game/character/Weapon.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/menus/GameMenu.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace combattest {

inline constexpr double kFrame = 1.0 / 50.0;

// Remembers every blow instead of applying it.
using movetest::RecordingLife;

class RecordingCar : public engine::Component, public game::ICarDamage {
public:
  std::vector<float> blows;
  void SetDamage(float v) override { blows.push_back(v); }
};

// Every component the weapon templates and the scenes name: the player's
// template carries the statistics' height probe, and the training ground
// its menu, health bars, money pick-up and buttons.
inline void RegisterAll() { app::RegisterModules(); }

class CombatTest : public coretest::RuntimeTest {
protected:
  CombatTest() {
    RegisterAll();
    engine::KeyValueStore::OpenInMemory();
    engine::Random::Seed(7);
    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
  }

  // The player's parameters: ownership and stock live here.
  game::CharParameters* MakePlayerParams() {
    return engine::GameObject::Create("Params")->AddComponent<game::CharParameters>();
  }

  // A body that floats where it is put, so that only shots move it.
  engine::Rigidbody* MakeCrate(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(50.0f);
    body->SetUseGravity(false);
    go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    return body;
  }

  RecordingLife* MakeTarget(const std::string& name, const engine::Vector3& at) {
    return MakeCrate(name, at)->gameObject().AddComponent<RecordingLife>();
  }

  // A character that holds weapons from the content's templates.
  game::ThirdPersonCharacter* MakeHolder(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* go = movetest::MakeHumanoidBody(name, at);
    go->AddComponent<game::Inventory>();
    return go->AddComponent<game::ThirdPersonCharacter>();
  }

  // One press and release of the attack button.
  static void Press(game::ThirdPersonCharacter* tpc) {
    tpc->Attake();
    tpc->StopAttake();
  }

  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  int CountNamed(const std::string& name) const {
    int n = 0;
    engine::ForEachSceneObject([&](engine::GameObject& go) {
      if (go.name() == name && !go.IsDestroyed()) ++n;
    });
    return n;
  }
};

}  // namespace combattest
