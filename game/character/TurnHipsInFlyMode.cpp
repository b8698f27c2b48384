#include "game/character/TurnHipsInFlyMode.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "game/character/BodyPart.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

void TurnHipsInFlyMode::Fields(engine::FieldVisitor& v) { v("bone", bone); }

void TurnHipsInFlyMode::Start() {
  antr = GetComponentInParent<engine::Animator>();
  charInst = GetComponentInParent<ThirdPersonCharacter>();
  part_ = FindBodyPart(*this, antr.Get(), bone);
  animatedBone_ = !bone.empty() && part_ != nullptr;
}

void TurnHipsInFlyMode::Update() {
  const float t = engine::Time::deltaTime() * ratioX;
  currentX = glm::mix(currentX, firstFly ? flyX : needX, t);
  currentY = glm::mix(currentY, firstFly ? flyY : needY, t);
}

void TurnHipsInFlyMode::LateUpdate() {
  const engine::Animator* animator = antr.Get();
  const ThirdPersonCharacter* tpc = charInst.Get();
  if (animator == nullptr || tpc == nullptr || part_ == nullptr) return;
  engine::Transform& body = *part_;
  if (animator->GetBool("FlyMode")) {
    // After a landing the body stays as animated for a moment of the next
    // flight; every such frame starts its own wait.
    if (!onFly) {
      StartCoroutine(SetOnFlyLater());
      return;
    }
    onGround = false;
    if (!firstFly) {
      // The quaternion's x, read as degrees, is where the easing starts.
      currentX = body.rotation().x;
      firstFly = true;
    }
    body.LookAt(body.position() - tpc->velocity, engine::Vector3(0.0f, 1.0f, 0.0f));
    body.Rotate(engine::Vector3(currentX, body.rotation().y, flyY));
    return;
  }
  // Back in line with the character, whichever way it faces: a bone gets its
  // pose afresh from the animation every frame, any other part is put back
  // into its parent's frame.
  if (!animatedBone_) body.SetLocalRotation(engine::kIdentityRotation);
  onFly = false;
  if (!animator->GetBool("OnGround")) StartCoroutine(ClearOnGroundLater());
  if (!onGround && firstFly) firstFly = false;
}

engine::Coroutine TurnHipsInFlyMode::SetOnFlyLater() {
  co_await engine::WaitForSeconds(0.1f);
  onFly = true;
}

engine::Coroutine TurnHipsInFlyMode::ClearOnGroundLater() {
  co_await engine::WaitForSeconds(0.2f);
  onGround = false;
}

}  // namespace game
