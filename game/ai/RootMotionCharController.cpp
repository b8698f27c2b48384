/*
 * Splits movement between two callbacks: LateUpdate adds the animator's motion to the transform,
 * while FixedUpdate uses the feet collected in Start to choose between gravity and a fixed
 * vertical velocity.
 */
#include "game/ai/RootMotionCharController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/FootGround.h"

namespace game {
namespace {

constexpr float kLiftSpeed = 0.1f;

}  // namespace

void RootMotionCharController::Start() {
  feet_.clear();
  for (FootGround* foot : gameObject().GetComponentsInChildren<FootGround>(true)) feet_.emplace_back(foot);
  animator_ = GetComponentInChildren<engine::Animator>();
  body_ = GetComponent<engine::Rigidbody>();
  if (engine::Animator* animator = animator_.Get()) animator->applyRootMotion = true;
}

void RootMotionCharController::LateUpdate() {
  const engine::Animator* animator = animator_.Get();
  if (animator == nullptr) return;
  engine::Transform& t = transform();
  if (animator->deltaPosition() != engine::Vector3(0.0f)) t.SetPosition(t.position() + animator->deltaPosition());
  // Multiplied on the right, so the turn is applied about the character's own axes.
  if (animator->deltaRotation() != engine::kIdentityRotation) t.SetRotation(t.rotation() * animator->deltaRotation());
}

void RootMotionCharController::FixedUpdate() {
  engine::Rigidbody* body = body_.Get();
  if (body == nullptr) return;
  // Only the first two feet found count; with fewer than two, both stay null and gravity stays on.
  const FootGround* left = feet_.size() >= 2 ? feet_[0].Get() : nullptr;
  const FootGround* right = feet_.size() >= 2 ? feet_[1].Get() : nullptr;
  const bool standing = left != nullptr && right != nullptr && left->state() != 0 && right->state() != 0;
  if (!standing) {
    body->SetUseGravity(true);
    return;
  }
  body->SetUseGravity(false);
  // Both feet must be sunk: states 2 and 2 lift at 0.1, states 2 and 1 hold still.
  const bool sunk = left->state() == 2 && right->state() == 2;
  // Replaces the whole velocity, so leftover falling or sideways speed ends here.
  body->SetVelocity(engine::Vector3(0.0f, sunk ? kLiftSpeed : 0.0f, 0.0f));
}

}  // namespace game
