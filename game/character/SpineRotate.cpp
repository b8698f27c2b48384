/*
 * Adds a twist to one bone on top of the pose it holds when LateUpdate runs. Start looks up the
 * animator and life on the root object, the ragdoll helper among the parents, and the bone;
 * LateUpdate reads them each frame to pick the angle.
 */
#include "game/character/SpineRotate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "game/character/BodyPart.h"
#include "game/character/CharLife.h"
#include "game/character/RagdollHelper.h"

namespace game {

void SpineRotate::Fields(engine::FieldVisitor& v) {
  v("axis", axis);
  v("ang_kof", ang_kof);
  v("bone", bone);
}

void SpineRotate::Start() {
  engine::GameObject& root = transform().root().gameObject();
  antr = root.GetComponent<engine::Animator>();
  cl = root.GetComponent<CharLife>();
  rdhlper = GetComponentInParent<RagdollHelper>();
  part_ = FindBodyPart(*this, antr.Get(), bone);
}

void SpineRotate::LateUpdate() {
  // Halved before the aim test, so aiming always applies the full ang_kof; with -70, the frames
  // after release give -35, then -17.5.
  ang_cur *= 0.5f;
  const engine::Animator* animator = antr.Get();
  const CharLife* life = cl.Get();
  const RagdollHelper* ragdoll = rdhlper.Get();
  const bool aiming = animator != nullptr && animator->GetBool("MachineGunMode");
  if (aiming && life != nullptr && life->lifes > 0.0f && (ragdoll == nullptr || !ragdoll->ragdolled())) {
    ang_cur = ang_kof;
  }
  // A zero axis has no direction to twist about.
  if (glm::length(axis) <= 0.0f || part_ == nullptr) return;
  const engine::Quaternion twist = glm::angleAxis(glm::radians(ang_cur), glm::normalize(axis));
  part_->SetLocalRotation(part_->localRotation() * twist);
}

}  // namespace game
