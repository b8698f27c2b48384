#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class ThirdPersonCharacter;

enum class RagdollState { animated = 0, ragdolled = 1, blendToAnim = 2 };

// Switches a character between its animated body and a free ragdoll, and
// blends the get-up animation back in from the pose the ragdoll fell into.
class RagdollHelper : public engine::Component {
public:
  struct BodyPart {
    engine::Ref<engine::GameObject> transform;
    engine::Vector3 storedPosition{0.0f};
    engine::Quaternion storedRotation = engine::kIdentityRotation;
  };

  RagdollState state = RagdollState::animated;
  float ragdollToMecanimBlendTime = 0.5f;
  float mecanimToGetUpTransitionTime = 0.05f;
  float ragdollingEndTime = -100.0f;
  engine::Vector3 ragdolledHipPosition{0.0f};
  engine::Vector3 ragdolledHeadPosition{0.0f};
  engine::Vector3 ragdolledFeetPosition{0.0f};
  std::vector<BodyPart> bodyParts;
  engine::Ref<engine::Animator> anim;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  bool ragdolled() const { return state != RagdollState::animated; }
  void SetRagdolled(bool value);
  // The character's rigid bodies, the root's first (collected on the first frame).
  const std::vector<engine::Ref<engine::Rigidbody>>& bodies() const { return bodies_; }

private:
  void EnsureCollected();
  // On the first frame the body is already animated where it stands: the
  // root must not jump up to its hips then.
  void setKinematic(bool animated, bool rootToHips);
  void BlendToAnimation();

  std::vector<engine::Ref<engine::Rigidbody>> bodies_;
  bool collected_ = false;
};

}  // namespace game
