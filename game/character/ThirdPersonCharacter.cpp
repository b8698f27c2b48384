#include "game/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/GameLayers.h"
#include "game/character/RagdollHelper.h"
#include "game/character/Weapon.h"
#include "game/character/WeaponStock.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
// What a character stands on and ducks under: the "Default" layer, and
// fallen bodies, whose trunks and limbs have layers of their own only so
// that fires, money and other fallen bodies can leave them out.
constexpr unsigned kSolidLayers = (1u << 0) | kFallenBodyLayers;

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - normal * glm::dot(v, normal); }

// Weapons point their barrels along their negative X axis with Y up, while
// the hand's fingers run along its negative Y with the back of the hand on
// Z: a grip below the hand turns the one frame into the other, so a held gun
// fires where the hand points.
engine::GameObject& MakeWeaponGrip(engine::Transform& hand) {
  engine::GameObject* grip = engine::GameObject::Create("WeaponGrip", &hand);
  const glm::mat3 axes(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f));
  grip->transform().SetLocalRotation(glm::quat_cast(axes));
  return *grip;
}

}  // namespace

void ThirdPersonCharacter::Fields(engine::FieldVisitor& v) {
  v("m_MovingTurnSpeed", m_MovingTurnSpeed);
  v("m_StationaryTurnSpeed", m_StationaryTurnSpeed);
  v("m_JumpPower", m_JumpPower);
  v("m_GravityMultiplier", m_GravityMultiplier);
  v("m_RunCycleLegOffset", m_RunCycleLegOffset);
  v("m_MoveSpeedMultiplier", m_MoveSpeedMultiplier);
  v("m_AnimSpeedMultiplier", m_AnimSpeedMultiplier);
  v("m_GroundCheckDistance", m_GroundCheckDistance);
  v("boneForWeapons", boneForWeapons);
  v("startingWeapon", startingWeapon);
  v("canFly", canFly);
  v("strangthParam", strangthParam);
  v("staminaParam", staminaParam);
}

float ThirdPersonCharacter::PlayerMaxStamina() {
  const CharParameters* player = CharParameters::inst();
  return player != nullptr ? player->max_stamina : 1.0f;
}

void ThirdPersonCharacter::Awake() {
  prevRotationY = transform().rotation();
  last_pos = transform().position();
  m_ragdolThis = GetComponent<RagdollHelper>();
  animator_ = GetComponent<engine::Animator>();
  voice_.Attach(gameObject());
  rigidbody_ = GetComponent<engine::Rigidbody>();
  capsule_ = GetComponent<engine::CapsuleCollider>();
  m_Inventory = GetComponent<WeaponStock>();
  if (engine::Rigidbody* rb = rigidbody_.Get()) {
    rb->SetUseGravity(false);
    rb->SetConstraints(engine::RigidbodyConstraints::kFreezeRotation);
  }
  if (engine::CapsuleCollider* capsule = capsule_.Get()) {
    capsule->SetHeight(capsule->height() * 0.8f);
    capsule->SetCenter(capsule->center() + kUp * (capsule->height() * 0.2f));
    m_CapsuleHeight = capsule->height();
    m_CapsuleCenter = capsule->center();
  }
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
  if (engine::Animator* animator = animator_.Get()) {
    if (engine::Transform* bone = animator->GetBoneTransform(engine::HumanBodyBones::Spine))
      spine = &bone->gameObject();
    if (!boneForWeapons) {
      if (engine::Transform* hand = animator->GetBoneTransform(engine::HumanBodyBones::RightHand)) {
        boneForWeapons = &MakeWeaponGrip(*hand);
      }
    }
    blowSubscription_ = animator->AddEventHandler("MakeUdar", [this] { MakeUdar(); });
  }
}

void ThirdPersonCharacter::Start() {
  if (WeaponStock* inventory = m_Inventory.Get()) {
    if (const engine::GameObject* weapon = inventory->GiveWeapon(startingWeapon)) SetCurrentWeapon(*weapon);
  }
}

void ThirdPersonCharacter::OnDestroy() {
  reloadSubscription_.Cancel();
  staminaSubscription_.Cancel();
}

bool ThirdPersonCharacter::ragdolled() const {
  const RagdollHelper* helper = m_ragdolThis.Get();
  return helper != nullptr && helper->ragdolled();
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
  isJumpPressed = jump;
  // Each write of the root moves the whole body below it: write only changes.
  if (transform().rotation() != prevRotationY) transform().SetRotation(prevRotationY);
  const float dt = engine::Time::deltaTime();
  const Vector3 position = transform().position();
  velocity = dt > 0.0f ? (position - last_pos) / dt : Vector3(0.0f);
  last_pos = position;

  if (!engine::IsFinite(move)) move = Vector3(0.0f);
  // Input longer than 1 (a diagonal of two full axes, an AI's raw offset)
  // would otherwise walk and turn faster than the animations allow.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  if (move != Vector3(0.0f)) SetIsStandable(true);
  if (ragdolled()) move = Vector3(0.0f);

  // Stamina refills with time and is spent by walking: by the length of the
  // horizontal move, whichever way the character goes.
  const float maxStamina = PlayerMaxStamina();
  staminaParam += dt * 0.01f * maxStamina;
  staminaParam -= dt * 0.01f * glm::length(Vector3(move.x, 0.0f, move.z));
  staminaParam = std::clamp(staminaParam, 0.0f, maxStamina);
  if (staminaParam <= 0.0f) {
    SetIsStandable(false);
    staminaParam = 0.0f;
  }

  move = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  move = ProjectOnPlane(move, m_GroundNormal);
  // The angle of the move in the character's own frame: for a small angle
  // it is the sideways part, and a move behind the character still turns
  // it round, where the sideways part of a move straight back is 0.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  ApplyTurn(jump);

  if (canFly) Fly(jump);

  if (m_IsGrounded) {
    if (!(canFly && staminaParam > 0.1f)) HandleGroundedMovement(crouch, jump);
    prevRotationY = transform().rotation();
    if (m_ForwardAmount > 0.2f) {
      // A visual lean into the turn, undone at the start of the next step.
      const float lean = -m_TurnAmount * m_ForwardAmount * 10.0f;
      transform().SetRotation(glm::angleAxis(glm::radians(lean), transform().forward()) * transform().rotation());
    }
  } else {
    HandleAirborneMovement(jump);
  }
  ScaleCapsuleAndCheckHeadroom(crouch);
  UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
  const Vector3 origin = transform().position() + kUp;
  // A ragdolled character's own limbs lie under its root: they are not
  // ground, or snapping onto them would lift the body step by step.
  engine::RaycastHit hit;
  const bool found = engine::Physics::RaycastBesides(transform(), origin, -kUp, hit, 1.1f, kSolidLayers,
                                                     engine::QueryTriggers::Ignore);
  distToGround = found ? hit.distance - 1.0f : 0.2f;
  engine::Animator* animator = animator_.Get();
  if (found && distToGround < 0.2f) {
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    if (animator) animator->applyRootMotion = true;
    // A ragdoll's limbs hang below its root: moving the root would carry
    // them along, wake them and throw them through what they lie on.
    if (distToGround != 0.0f && !ragdolled()) {
      const float limit = 3.0f * engine::Time::fixedDeltaTime();
      const float snap = std::abs(distToGround) < limit ? distToGround : std::copysign(limit, distToGround);
      transform().SetPosition(transform().position() - kUp * snap);
    }
  } else {
    m_IsGrounded = false;
    m_GroundNormal = kUp;
    if (animator) animator->applyRootMotion = false;
  }
}

void ThirdPersonCharacter::ApplyTurn(bool jump) {
  // Walking backwards turns at the standing rate, not below it.
  const float blend = engine::Clamp01(m_ForwardAmount);
  const float turnSpeed = m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * blend;
  const float angle = glm::radians(m_TurnAmount * turnSpeed * engine::Time::deltaTime());
  engine::Transform& t = transform();
  if (angle == 0.0f) {
    prevRotationY = t.rotation();
    return;
  }
  if (canFly && jump && glm::length(velocity) > 3.0f) {
    // A banked orbit about a point ahead on the flight path.
    const Vector3 pivot = t.position() + glm::normalize(velocity) * 1.5f;
    const Quaternion turn = glm::angleAxis(angle, kUp);
    t.SetPositionAndRotation(pivot + turn * (t.position() - pivot), glm::normalize(turn * t.rotation()));
  } else {
    t.SetRotation(glm::normalize(t.rotation() * glm::angleAxis(angle, kUp)));
  }
  prevRotationY = t.rotation();
}

void ThirdPersonCharacter::Fly(bool jump) {
  const bool canLift = jump && staminaParam > 0.1f;
  if (engine::Animator* animator = animator_.Get()) animator->SetBool("FlyMode", !m_IsGrounded && canLift);
  engine::Rigidbody* rb = rigidbody_.Get();
  if (!canLift || rb == nullptr) return;
  Vector3 v = rb->velocity();
  if (m_IsGrounded) v += kUp * 5.0f;
  v += kUp * 0.3f + kUp * m_ForwardAmount + transform().forward();
  // The cap applies to the velocity the step will use, not the one before.
  if (glm::length(v) > 20.0f) v = glm::normalize(v) * 20.0f;
  rb->SetVelocity(v);
  staminaParam -= 0.05f * engine::Time::deltaTime();
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  engine::Animator* animator = animator_.Get();
  engine::Rigidbody* rb = rigidbody_.Get();
  if (crouch || !jump || animator == nullptr || rb == nullptr) return;
  if (!animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return;
  const Vector3 v = rb->velocity();
  rb->SetVelocity(Vector3(v.x, m_JumpPower * strangthParam, v.z));
  m_IsGrounded = false;
  animator->applyRootMotion = false;
  m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::HandleAirborneMovement(bool jump) {
  engine::Rigidbody* rb = rigidbody_.Get();
  if (rb == nullptr) return;
  if (!(canFly && jump && staminaParam > 0.0f)) {
    // An acceleration, so the factor means the same for every body mass.
    const Vector3 g = engine::Physics::gravity();
    rb->AddForce(g * m_GravityMultiplier - g, engine::ForceMode::Acceleration);
  }
  m_GroundCheckDistance = rb->velocity().y < 0.0f ? m_OrigGroundCheckDistance : 0.01f;
}

void ThirdPersonCharacter::OnAnimatorMove() {
  const engine::Animator* animator = animator_.Get();
  engine::Rigidbody* rb = rigidbody_.Get();
  const float dt = engine::Time::deltaTime();
  if (!m_IsGrounded || dt <= 0.0f || animator == nullptr || rb == nullptr) return;
  rb->SetVelocity(animator->deltaPosition() * m_MoveSpeedMultiplier / dt);
}

void ThirdPersonCharacter::ScaleCapsuleAndCheckHeadroom(bool crouch) {
  engine::CapsuleCollider* capsule = capsule_.Get();
  if (m_IsGrounded && crouch) {
    m_Crouching = true;
    return;
  }
  if (capsule != nullptr) {
    if (capsule->height() != m_CapsuleHeight) capsule->SetHeight(m_CapsuleHeight);
    if (capsule->center() != m_CapsuleCenter) capsule->SetCenter(m_CapsuleCenter);
  }
  // Headroom only matters to a character coming out of a crouch; a crowd
  // that never crouches should not pay a sphere cast each step for it.
  const bool wasCrouching = m_Crouching;
  m_Crouching = false;
  if (!wasCrouching) return;
  const engine::Rigidbody* rb = rigidbody_.Get();
  if (capsule == nullptr || rb == nullptr) return;
  const float half = capsule->radius() * 0.5f;
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(rb->position() + kUp * half, half, kUp, hit, m_CapsuleHeight - half, kSolidLayers,
                                  engine::QueryTriggers::Ignore)) {
    m_Crouching = true;
  }
}

void ThirdPersonCharacter::UpdateAnimator(const Vector3& move) {
  engine::Animator* animator = animator_.Get();
  if (animator == nullptr || animator->runtimeController() == nullptr) return;
  const float dt = engine::Time::deltaTime();
  // Set every step for every character: the ids keep the names' indices for
  // all characters on the same controller.
  static engine::AnimatorParameterId weaponId("WeaponID"), reload("Reload"), forward("Forward"), turn("Turn"),
      crouch("Crouch"), onGround("OnGround"), jump("Jump"), jumpLeg("JumpLeg");
  if (const Weapon* weapon = currentWeapon.Get()) {
    animator->SetFloat(weaponId, static_cast<float>(weapon->weaponID));
    animator->SetBool(reload, weapon->reloading);
  }
  animator->SetFloat(forward, m_ForwardAmount, 0.1f, dt);
  const bool turningInPlace = m_ForwardAmount > -0.1f && m_ForwardAmount < 0.1f;
  animator->SetFloat(turn, turningInPlace ? m_TurnAmount : 0.0f, 0.1f, dt);
  animator->SetBool(crouch, false);
  animator->SetBool(onGround, m_IsGrounded);
  if (!m_IsGrounded) {
    if (const engine::Rigidbody* rb = rigidbody_.Get()) animator->SetFloat(jump, rb->velocity().y);
  }
  float phase = animator->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset;
  phase -= std::floor(phase);
  if (m_IsGrounded) animator->SetFloat(jumpLeg, (phase < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount);
  StepSounds(phase);
  animator->speed = m_IsGrounded && move != Vector3(0.0f) ? m_AnimSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::StepSounds(float legPhase) {
  const float previous = lastLegPhase_;
  lastLegPhase_ = legPhase;
  if (!m_IsGrounded || std::fabs(m_ForwardAmount) < 0.2f || ragdolled()) return;
  const bool wrapped = legPhase < previous;
  const bool halfway = previous < 0.5f && legPhase >= 0.5f;
  if (wrapped || halfway) voice_.Footstep();
}

void ThirdPersonCharacter::LateUpdate() { TurnBodyForPosture(); }

void ThirdPersonCharacter::TurnBodyForPosture() {
  const float dt = engine::Time::deltaTime();
  const bool down = ragdolled();
  const engine::Animator* animator = animator_.Get();
  if (!down) {
    if (const Weapon* weapon = currentWeapon.Get(); weapon != nullptr && spine) {
      float angle = 0.0f;
      const WeaponID id = weapon->weaponID;
      if (id == WeaponID::automatic || id == WeaponID::shotgun || id == WeaponID::rocketgun) angle = 70.0f;
      if (id == WeaponID::pistol && animator != nullptr && animator->GetBool("Attack")) angle = 35.0f;
      if (angle != 0.0f) {
        engine::Transform& s = spine->transform();
        s.SetRotation(glm::angleAxis(glm::radians(angle), transform().up()) * s.rotation());
      }
    }
  }
  if (!canFly) return;
  if (!hips && animator != nullptr) {
    if (engine::Transform* bone = animator->GetBoneTransform(engine::HumanBodyBones::Hips)) hips = &bone->gameObject();
  }
  if (!m_IsGrounded && isJumpPressed && !down) {
    const Vector3 flat(velocity.x, 0.0f, velocity.z);
    const float speed = glm::length(velocity);
    const float flatSpeed = glm::length(flat);
    velAngle = speed > 1e-4f && flatSpeed > 1e-4f
                   ? glm::degrees(std::acos(std::clamp(glm::dot(velocity, flat) / (speed * flatSpeed), -1.0f, 1.0f)))
                   : (speed > 1e-4f ? 90.0f : 0.0f);
    if (velocity.y < 0.0f) velAngle = -velAngle;
    turnXInFly += (90.0f - velAngle - turnXInFly) * dt;
  } else {
    velAngle = 0.0f;
    turnXInFly -= turnXInFly * dt;
  }
  if (!m_IsGrounded && !down && hips) {
    engine::Transform& h = hips->transform();
    h.SetLocalRotation(h.localRotation() * glm::angleAxis(glm::radians(turnXInFly), Vector3(1.0f, 0.0f, 0.0f)));
  }
}

}  // namespace game
