#pragma once

// A runtime per test with a small body under an animator, and a controller
// written inline so each test shows the states it relies on.

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/engine/core/TestSupport.h"

namespace animtest {

// A root with Hips, a right arm chain and a left leg: enough bones to see
// masks and poses.
inline engine::GameObject* MakeBody(const std::string& name = "Body") {
  using engine::GameObject;
  GameObject* root = GameObject::Create(name);
  GameObject* hips = GameObject::Create("Hips", &root->transform());
  hips->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  GameObject* arm = GameObject::Create("RightUpperArm", &hips->transform());
  arm->transform().SetLocalPosition({0.2f, 0.5f, 0.0f});
  GameObject* hand = GameObject::Create("RightHand", &arm->transform());
  hand->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  GameObject::Create("LeftUpperLeg", &hips->transform());
  return root;
}

inline std::shared_ptr<const engine::AnimatorController> Controller(const std::string& json) {
  return engine::AnimatorController::Parse("inline", json);
}

class AnimatorTest : public coretest::RuntimeTest {
protected:
  engine::Animator* MakeAnimator(const std::string& json) {
    body_ = MakeBody();
    engine::Animator* a = body_->AddComponent<engine::Animator>();
    a->SetController(Controller(json));
    return a;
  }
  engine::GameObject* body_ = nullptr;
};

}  // namespace animtest
