/*
 * Gives fighter tests a common starting point: the constructor resets saved data, achievements and
 * the random seed and lays a flat ground, so that these don't carry over from one test to the
 * next. A test then builds characters with the Make helpers and moves the world on, either by a
 * length of time or until a brain's timer `t1` restarts. Between steps it reads and changes the
 * components directly.
 */
#pragma once

// Fighters on open ground, built in code; one physics step per frame.

#include <string>

#include "app/Modules.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiRegistration.h"
#include "game/ai/AIChar.h"
#include "game/combat/Inventory.h"
#include "game/progress/AchievementsManager.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace aitest {

inline constexpr double kFrame = 1.0 / 50.0;  // one fixed step per frame

inline void RegisterAll() { app::RegisterModules(); }

class AiTest : public coretest::RuntimeTest {
protected:
  explicit AiTest(const char* groundName = "Terrain") {
    RegisterAll();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(11);
    ground_ = engine::GameObject::Create(groundName);
    auto* box = ground_->AddComponent<engine::BoxCollider>();
    // One metre thick and centred half a metre down, the box spans y from -1 to 0, so a character
    // placed at y = 0 stands on its top face.
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
  }
  ~AiTest() override {
    // These events are static and outlive the runtime; a handler left subscribed here would still
    // be called in the next test.
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }

  // Callers use designated initializers, which C++ requires in declaration order: moving a field
  // breaks calls such as {.brain = false, .player = true}.
  struct Options {
    bool brain = true;
    bool player = false;
    bool pistol = false;
    float lifes = 100.0f;
  };

  // A humanoid with a real controller and life; built inactive and woken
  // whole, as a template's instance is.
  engine::GameObject* MakeCharacter(const std::string& name, const engine::Vector3& at, Options o) {
    engine::GameObject* go = movetest::MakeHumanoidBody(name, at, {.inactive = true, .visuals = false});
    if (o.pistol) go->AddComponent<game::Inventory>();
    auto* tpc = go->AddComponent<game::ThirdPersonCharacter>();
    // Has to be set before SetActive below, because the character wakes with whatever its fields
    // hold at that moment.
    if (o.pistol) tpc->startingWeapon = game::WeaponID::pistol;
    go->AddComponent<game::CharLife>()->lifes = o.lifes;
    if (o.player) {
      go->AddComponent<game::CharParameters>();
      go->AddComponent<game::ThirdPersonUserControl>();
    }
    if (o.brain) {
      auto* ai = go->AddComponent<game::AIChar>();
      ai->rangedWeapon = o.pistol;
    }
    go->SetActive(true);
    return go;
  }
  // Needs options that leave `brain` on; without it there is no AIChar to return.
  game::AIChar* MakeFighter(const std::string& name, const engine::Vector3& at, Options o) {
    return MakeCharacter(name, at, o)->GetComponent<game::AIChar>();
  }
  game::AIChar* MakeFighter(const std::string& name, const engine::Vector3& at) {
    // A separate overload, since GCC and Clang reject a default argument of Options{} here: the
    // nested struct's member defaults aren't usable until the enclosing class is complete.
    return MakeFighter(name, at, Options{});
  }
  engine::GameObject* MakePlayer(const engine::Vector3& at = engine::Vector3(0.0f)) {
    return MakeCharacter("Player", at, {.brain = false, .player = true});
  }
  // Something to attack that stays put: a kinematic body, no life.
  engine::GameObject* MakePost(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.2f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    return go;
  }

  // The added half rounds to the nearest step: 1.02 s is 51 frames even if the division comes out
  // a hair under 51, where plain truncation would give 50.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Steps until the brain's next decision has run (its timer restarted).
  void StepToDecision(const game::AIChar* ai, int maxSteps = 200) {
    // `t1` grows from step to step and drops back at a decision, so a smaller value than before
    // marks one. The default limit of 200 steps is 4 s; running out records a failure but lets the
    // test carry on.
    for (int i = 0; i < maxSteps; ++i) {
      const float before = ai->t1;
      Step(1, kFrame);
      if (ai->t1 < before) return;
    }
    ADD_FAILURE() << "no decision within " << maxSteps << " steps";
  }

  engine::GameObject* ground_ = nullptr;
};

}  // namespace aitest
