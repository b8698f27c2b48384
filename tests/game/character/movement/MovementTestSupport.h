#pragma once

// Characters on open ground for the movement tests: built in code, driven
// by a component that calls Move every physics step as an input would.

#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "game/character/CharLife.h"
#include "game/character/HumanoidBody.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace movetest {

inline constexpr double kFrame = 1.0 / 50.0;  // one fixed step per frame

// Calls Move with a fixed input every physics step.
class Driver : public engine::Component {
public:
  engine::Vector3 move{0.0f};
  bool jump = false;
  void FixedUpdate() override {
    if (auto* tpc = GetComponent<game::ThirdPersonCharacter>()) tpc->Move(move, false, jump);
  }
};

class MovementTest : public coretest::RuntimeTest {
protected:
  MovementTest() {
    // Copies (weapons in hand, spawned characters) are made through the registry.
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    engine::Random::Seed(7);
    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({400.0f, 1.0f, 400.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
  }

  game::ThirdPersonCharacter* MakeCharacter(const std::string& name, const engine::Vector3& at, bool canFly = false) {
    engine::GameObject* go = movetest::MakeHumanoidBody(name, at);
    auto* tpc = go->AddComponent<game::ThirdPersonCharacter>();
    tpc->canFly = canFly;
    go->AddComponent<RecordingLife>();
    return tpc;
  }
  Driver* Drive(game::ThirdPersonCharacter* tpc) { return tpc->gameObject().AddComponent<Driver>(); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // A driven walker that stood a few steps and has just been knocked down.
  game::ThirdPersonCharacter* KnockedDownWalker() {
    game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
    Drive(tpc);
    Step(5, kFrame);
    tpc->SetIsStandable(false);
    return tpc;
  }
};

}  // namespace movetest
