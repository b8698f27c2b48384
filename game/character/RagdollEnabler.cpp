/*
 * Parks a skeleton's ragdoll on creation and frees it once on request. Awake replaces each joint
 * by a CharacterJointDisabler on the same limb and remembers it in jointDisablers; ActivateRagdoll
 * walks that list to rebuild the joints.
 */
#include "game/character/RagdollEnabler.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterJointDisabler.h"

namespace game {
namespace {

void SetColliderEnabled(const engine::GameObject& go, bool enabled) {
  if (auto* collider = go.GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace

void RagdollEnabler::Awake() {
  // Limbs of a falling body move fast; continuous detection keeps them out
  // of the ground.
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
    body->SetContinuousCollision(true);
  for (engine::CharacterJoint* joint : gameObject().GetComponentsInChildren<engine::CharacterJoint>(true)) {
    engine::GameObject& limb = joint->gameObject();
    SetColliderEnabled(limb, false);
    if (auto* body = limb.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    auto* disabler = limb.AddComponent<CharacterJointDisabler>();
    // The settings must be read before the joint is destroyed; the disabler is then their only
    // holder.
    disabler->CopyFrom(*joint);
    engine::Destroy(joint);
    jointDisablers.emplace_back(disabler);
  }
  // The skeleton root may have no joint, so the loop can miss it and it is quieted separately.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
  SetColliderEnabled(gameObject(), false);
}

// Returns null when the skeleton root has no body; the limbs are freed all the same.
engine::Rigidbody* RagdollEnabler::ActivateRagdoll() {
  auto* root = GetComponent<engine::Rigidbody>();
  if (root != nullptr) {
    root->SetUseGravity(true);
    root->SetConstraints(0);
  }
  SetColliderEnabled(gameObject(), true);
  for (const engine::Ref<CharacterJointDisabler>& saved : jointDisablers) {
    CharacterJointDisabler* disabler = saved.Get();
    // A limb may have been destroyed since Awake, in which case its entry is skipped.
    if (disabler == nullptr) continue;
    engine::GameObject& limb = disabler->gameObject();
    SetColliderEnabled(limb, true);
    if (auto* body = limb.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    disabler->CopyTo(*limb.AddComponent<engine::CharacterJoint>());
    engine::Destroy(disabler);
  }
  // With the list empty, a second call touches only the root and adds no second set of joints.
  jointDisablers.clear();
  return root;
}

}  // namespace game
