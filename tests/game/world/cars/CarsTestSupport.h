/*
 * Gives the car tests a repeatable world and the helpers to fill it. The constructor resets saved
 * progress, seeds the random numbers and registers the modules, after which a test builds the
 * ground, then the player rig if it needs one, then its cars. Time moves only when a test asks for
 * it, in fixed steps of 0.02 s. The rig's pointers are shared through the fixture and stay null
 * until the rig is made.
 */
#pragma once

// The cars' fixture: the game's modules registered, a fixed step, ground to
// stand on and the car templates as the game spawns them.

#include <string>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/vehicles/CarCamera.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/progress/AchievementsManager.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarEnterBtn.h"
#include "tests/engine/core/TestSupport.h"

namespace carstest {

using engine::GameObject;
using engine::Vector3;

// The two constants must agree: 50 steps of 0.02 s make one second. Changing one alone would make
// the tests' times wrong.
inline constexpr double kStep = 0.02;
inline constexpr int kStepsPerSecond = 50;

class CarsTest : public coretest::RuntimeTest {
protected:
  // The store is kept in memory and the achievements are unloaded, so progress from an earlier
  // test or a real save does not leak in. The fixed seed makes random choices, such as a car's
  // paint, come out the same on each run.
  CarsTest() {
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(7);
    app::RegisterModules();
  }
  // These events are static and outlive the fixture. Handlers left on them could reach into
  // objects of a scene that is gone.
  ~CarsTest() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }

  void Steps(int steps = 1) { runtime_.RunFrames(steps, kStep); }
  // Adding a half before the cut rounds to the nearest step. 0.3 s is then 15 steps even if the
  // product comes out as 14.999.
  void Seconds(float seconds) { Steps(static_cast<int>(seconds * kStepsPerSecond + 0.5f)); }

  GameObject* MakeGround(float size = 400.0f) {
    GameObject* go = GameObject::Create("Ground");
    // The box is 1 m thick and centred half a metre down, so its top is at height 0 and the spawn
    // heights in the tests count from there.
    go->transform().SetPosition({0.0f, -0.5f, 0.0f});
    go->AddComponent<engine::BoxCollider>()->SetSize({size, 1.0f, size});
    return go;
  }
  // The position is the wall's centre. A wall at z 3 that is 0.5 m thick has its near face at
  // 2.75.
  GameObject* MakeWall(const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create("Wall");
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // The player, the camera rig with both follow cameras and the car HUD,
  // as the training ground holds them.
  void MakePlayerRig(const Vector3& at = Vector3(0.0f)) {
    // The player comes first, because the walking camera takes his body as its target.
    player_ = Spawn("templates/Player", at);
    GameObject* camera = GameObject::Create("Main Camera");
    follow_ = camera->AddComponent<game::CameraFollowChar>();
    follow_->target = player_->GetComponent<engine::Rigidbody>();
    carCamera_ = camera->AddComponent<engine::CarCamera>();
    // Both cameras sit on one object, so just one may steer it at a time. The player starts on
    // foot, so the car camera is off.
    carCamera_->SetEnabled(false);
    walkingHud_ = GameObject::Create("UserPanel");
    hud_ = Spawn("templates/ui/CarButtons", Vector3(0.0f));
    button_ = hud_->GetComponent<game::CarEnterBtn>();
    button_->charController = walkingHud_;
  }

  // The heading turns about the vertical axis: 0 faces +z and 90 faces +x.
  static GameObject* Spawn(const std::string& path, const Vector3& at, float headingDegrees = 0.0f) {
    engine::TemplateRef ref{path};
    return ref.Instantiate(at, glm::angleAxis(glm::radians(headingDegrees), Vector3(0.0f, 1.0f, 0.0f)));
  }

  // Null until MakePlayerRig is called. The pointers do not own the objects, which belong to the
  // scene.
  GameObject* player_ = nullptr;
  GameObject* hud_ = nullptr;
  GameObject* walkingHud_ = nullptr;
  game::CameraFollowChar* follow_ = nullptr;
  engine::CarCamera* carCamera_ = nullptr;
  game::CarEnterBtn* button_ = nullptr;
};

}  // namespace carstest
