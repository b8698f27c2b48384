/*
 * Switches a character between animation and ragdoll physics and blends it back when it gets up.
 * SetRagdolled moves the state from animated to ragdolled, and from there to blendToAnim;
 * BlendToAnimation, run from LateUpdate, returns it to animated. setKinematic does the physical
 * side of both switches. The pose stored when the fall ends is what the blend starts from, so it
 * has to be taken before the animator moves the bones again.
 */
#include "game/character/RagdollHelper.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameterId.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

Vector3 Horizontal(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

void RagdollHelper::Fields(engine::FieldVisitor& v) {
  v("ragdollToMecanimBlendTime", ragdollToMecanimBlendTime);
  v("mecanimToGetUpTransitionTime", mecanimToGetUpTransitionTime);
}

void RagdollHelper::Start() {
  EnsureCollected();
  setKinematic(true, false);
}

// Runs from Start and from SetRagdolled, whichever comes first, so a character can be dropped
// before its Start. The flag keeps the lists from being filled twice.
void RagdollHelper::EnsureCollected() {
  if (collected_) return;
  collected_ = true;
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
    bodyParts.push_back({&c->gameObject(), {}, engine::kIdentityRotation});
  }
  for (engine::Rigidbody* rb : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) bodies_.emplace_back(rb);
  anim = GetComponent<engine::Animator>();
}

// The limbs of an animated character are kinematic triggers, and further
// switched off altogether: a crowd of walkers then costs one capsule each,
// and every hit ray finds the root capsule instead.
void RagdollHelper::setKinematic(bool animated, bool rootToHips) {
  if (auto* rootCollider = GetComponent<engine::Collider>()) rootCollider->SetEnabled(animated);
  engine::Rigidbody* root = GetComponent<engine::Rigidbody>();
  const ThirdPersonCharacter* tpc = GetComponent<ThirdPersonCharacter>();
  if (root != nullptr) {
    // Root and limbs take opposite roles: while animated the root body is dynamic and the limbs
    // are kinematic, and in a fall it is the other way round.
    root->SetIsKinematic(!animated);
    root->SetUseGravity(animated);
    root->SetVelocity(Vector3(0.0f));
  }
  // The second body is taken for the hips. That holds when the root has a body of its own and the
  // hips carry the first one below it, the order in which HumanoidBody builds them. Start passes
  // false, since there the root belongs at the feet and not at hip height.
  if (rootToHips && bodies_.size() >= 2 && bodies_[1]) {
    // The root follows the hips, which stay where they are.
    engine::Transform& hips = bodies_[1]->transform();
    const Vector3 hipsPosition = hips.position();
    const Quaternion hipsRotation = hips.rotation();
    transform().SetPosition(hipsPosition);
    // Moving the root carries its children along, so the hips are put back to the world pose saved
    // above.
    hips.SetPositionAndRotation(hipsPosition, hipsRotation);
  }
  for (const auto& ref : bodies_) {
    engine::Rigidbody* rb = ref.Get();
    if (rb == nullptr || rb == root) continue;
    rb->SetEnabled(!animated);
    rb->SetIsKinematic(animated);
    for (engine::Collider* c : rb->gameObject().GetComponents<engine::Collider>()) {
      c->SetIsTrigger(animated);
      c->SetEnabled(!animated);
    }
    for (engine::Joint* j : rb->gameObject().GetComponents<engine::Joint>()) j->SetEnabled(!animated);
    // The limbs take over the character's speed, so that a runner falls onward instead of dropping
    // on the spot. This follows the switch to a dynamic body.
    if (!animated && tpc != nullptr) rb->SetVelocity(tpc->velocity);
  }
}

void RagdollHelper::SetRagdolled(bool value) {
  EnsureCollected();
  engine::Animator* animator = anim.Get();
  // A fall starts only from the animated state; a call during the blend, or one asking for the
  // present state, changes nothing.
  if (value && state == RagdollState::animated) {
    setKinematic(false, true);
    // The animator would otherwise keep writing the bones that physics now moves.
    if (animator) animator->SetEnabled(false);
    state = RagdollState::ragdolled;
  } else if (!value && state == RagdollState::ragdolled) {
    setKinematic(true, true);
    ragdollingEndTime = engine::Time::time();
    if (animator) animator->SetEnabled(true);
    state = RagdollState::blendToAnim;
    // Rotations are kept in the parent's space and positions in the world's, matching how
    // BlendToAnimation applies them.
    for (BodyPart& part : bodyParts) {
      if (engine::GameObject* go = part.transform.Get()) {
        part.storedRotation = go->transform().localRotation();
        part.storedPosition = go->transform().position();
      }
    }
    engine::Transform* hips = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
    engine::Transform* head = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
    engine::Transform* foot = animator ? animator->GetBoneTransform(engine::HumanBodyBones::LeftFoot) : nullptr;
    if (hips) ragdolledHipPosition = hips->position();
    if (head) ragdolledHeadPosition = head->position();
    if (foot) ragdolledFeetPosition = foot->position();
    // Hips whose forward axis points upward mean the character lies on its back.
    if (animator && hips) animator->SetBool(hips->forward().y > 0.0f ? "GetUpFromBack" : "GetUpFromBelly", true);
  }
}

void RagdollHelper::LateUpdate() {
  engine::Animator* animator = anim.Get();
  if (animator != nullptr && animator->runtimeController() != nullptr) {
    static engine::AnimatorParameterId getUpFromBack("GetUpFromBack"), getUpFromBelly("GetUpFromBelly");
    // A get-up request is withdrawn at the next LateUpdate, so that it cannot start the animation
    // a second time.
    animator->SetBool(getUpFromBack, false);
    animator->SetBool(getUpFromBelly, false);
  }
  if (state == RagdollState::blendToAnim) BlendToAnimation();
}

void RagdollHelper::BlendToAnimation() {
  engine::Animator* animator = anim.Get();
  const float since = engine::Time::time() - ragdollingEndTime;
  // During this first stretch the character is turned so that the get-up animation lies along the
  // line in which the body fell.
  if (since <= mecanimToGetUpTransitionTime && animator != nullptr) {
    engine::Transform* head = animator->GetBoneTransform(engine::HumanBodyBones::Head);
    engine::Transform* foot = animator->GetBoneTransform(engine::HumanBodyBones::LeftFoot);
    if (head && foot) {
      const Vector3 animated = Horizontal(foot->position() - head->position());
      const Vector3 fallen = Horizontal(ragdolledFeetPosition - ragdolledHeadPosition);
      // A body seen end-on from above has no usable direction, so the turn is skipped for that
      // frame.
      if (glm::length(animated) > 1e-4f && glm::length(fallen) > 1e-4f) {
        // A yaw only: the character stays upright whatever the directions.
        const float yaw = std::atan2(fallen.x, fallen.z) - std::atan2(animated.x, animated.z);
        // With the fallen body pointing along +x (90 degrees) and the animated one along +z (0),
        // the yaw is 90 degrees. Once turned, the two agree and later frames add next to nothing.
        const Quaternion turn = glm::angleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f));
        transform().SetRotation(glm::normalize(turn * transform().rotation()));
      }
    }
  }
  // The share of the fallen pose: held at 1 until the transition time is over, then falling to 0
  // over the blend time. With times of 0.1 s and 0.5 s, for example, it is 0.5 at 0.35 s.
  const float amount = engine::Clamp01(1.0f - (since - mecanimToGetUpTransitionTime) / ragdollToMecanimBlendTime);
  engine::Transform* hips = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
  for (BodyPart& part : bodyParts) {
    engine::GameObject* go = part.transform.Get();
    // The root has a collider and so is in the list too, but its pose belongs to the movement and
    // the turn above.
    if (go == nullptr || go == &gameObject()) continue;
    engine::Transform& t = go->transform();
    t.SetLocalRotation(glm::slerp(t.localRotation(), part.storedRotation, amount));
    // Only the hips need their position blended; the other parts hang from them and follow by
    // rotation.
    if (&t == hips) t.SetPosition(glm::mix(t.position(), part.storedPosition, amount));
  }
  // From here the animator alone shapes the pose, and a new fall is accepted again.
  if (amount <= 0.0f) state = RagdollState::animated;
}

}  // namespace game
