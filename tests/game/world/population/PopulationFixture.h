#pragma once

// A flat test ground under a camera at head height looking north (+z), the
// modules registered as the game registers them, a fixed seed and frame.

#include <string>

#include "app/Modules.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "game/progress/AchievementsManager.h"
#include "tests/engine/core/TestSupport.h"

namespace population {

using engine::GameObject;
using engine::Vector3;

inline constexpr float kEyeHeight = 1.5f;

class PopulationTest : public coretest::RuntimeTest {
protected:
  PopulationTest() {
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(11);
    engine::Device::SetScreenSize(1280, 720);
    app::RegisterModules();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({600, 1, 600});
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, kEyeHeight, 0});
    camera_ = eye->AddComponent<engine::Camera>();
  }
  ~PopulationTest() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }

  void StepSeconds(double seconds, double dt = coretest::kFrame) { Step(static_cast<int>(seconds / dt + 0.5), dt); }
  // A static wall (no body) centred at `at`.
  static GameObject* Wall(const Vector3& at, const Vector3& size) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }
  // A body whose collider sits on a child, as on a car: the rule about the
  // root object's body must see it.
  static GameObject* BodyWithChildCollider(const Vector3& at) {
    GameObject* root = GameObject::Create("Body");
    root->transform().SetPosition(at);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* shell = GameObject::Create("Shell", &root->transform());
    shell->transform().SetLocalPosition({0, 0.7f, 0});
    shell->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4.4f});
    return root;
  }
  static GameObject* Point(const std::string& name, const Vector3& at, engine::Transform* parent) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform().SetPosition(at);
    return point;
  }

  engine::Camera* camera_ = nullptr;
};

}  // namespace population
