/*
 * Puts process-wide engine state in order and opens an empty scene before each test body runs, so
 * a test starts with no objects of its own. The builders take no scene argument and return raw
 * pointers to what they add. Time moves only when a test calls Step, so a test can set up or
 * change objects and then choose how many steps follow.
 */
#pragma once

// Shared fixture of the physics tests: a fresh runtime per test stepping
// exactly one fixed step per frame, and small scene builders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

inline constexpr double kStep = 0.02;

class PhysicsTest : public ::testing::Test {
protected:
  // Members are built before this body, so runtime_ already exists when the scene is created
  // through it. gtest constructs the fixture once per test, so the calls here must bear being
  // repeated within one process.
  PhysicsTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::RegisterPhysicsComponents();
    runtime_.scenes().CreateEmptyScene("Test");
  }
  // One fixed step per frame.
  void Step(int steps = 1) { runtime_.RunFrames(steps, kStep); }

  // A static box whose top face is at y = 0.
  engine::BoxCollider* MakeGround(float size = 50.0f) {
    engine::GameObject* go = engine::GameObject::Create("Ground");
    go->transform().SetPosition({0, -0.5f, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({size, 1, size});
    return box;
  }
  engine::GameObject* MakeBox(const std::string& name, const engine::Vector3& position,
                              const engine::Vector3& size = engine::Vector3(1.0f), float mass = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    // With the default mass of 0 no Rigidbody is added, and the object is a bare collider.
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return go;
  }
  engine::GameObject* MakeSphere(const std::string& name, const engine::Vector3& position, float radius,
                                 float mass = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return go;
  }

  // Declared before runtime_, so it is constructed first and destroyed last.
  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace phystest
