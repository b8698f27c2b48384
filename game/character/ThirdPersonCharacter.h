#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/CharacterVoice.h"
#include "game/character/WeaponID.h"
#include "game/progress/IMovementParams.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class WeaponStock;
class RagdollHelper;
class Weapon;

// Moves, turns, jumps, flies and fights for every humanoid. One input
// component (the player's controls or an AI) calls Move once per physics
// step; the controller keeps the stamina, turns input into root motion on
// the ground and forces in the air, knocks the character down into its
// ragdoll and lets it stand up, holds the weapon and deals bare-handed blows.
class ThirdPersonCharacter : public engine::Component, public IMovementParams {
public:
  // ---- settings ----------------------------------------------------------
  float m_MovingTurnSpeed = 360.0f;
  float m_StationaryTurnSpeed = 180.0f;
  float m_JumpPower = 12.0f;
  float m_GravityMultiplier = 2.0f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.1f;
  engine::Ref<engine::GameObject> boneForWeapons;
  WeaponID startingWeapon = WeaponID::noWeapon;
  bool canFly = false;
  float strangthParam = 1.0f;
  float staminaParam = 1.0f;

  // ---- run-time state ----------------------------------------------------
  engine::Vector3 velocity{0.0f};
  engine::Vector3 last_pos{0.0f};
  engine::Quaternion prevRotationY = engine::kIdentityRotation;
  bool m_IsGrounded = false;
  engine::Vector3 m_GroundNormal{0.0f, 1.0f, 0.0f};
  float distToGround = 0.0f;
  float m_TurnAmount = 0.0f;
  float m_ForwardAmount = 0.0f;
  bool m_Crouching = false;
  float m_CapsuleHeight = 0.0f;
  engine::Vector3 m_CapsuleCenter{0.0f};
  float m_OrigGroundCheckDistance = 0.1f;
  engine::Ref<Weapon> currentWeapon;
  engine::Ref<WeaponStock> m_Inventory;
  engine::Ref<RagdollHelper> m_ragdolThis;
  float lastTimeRagdoled = -100.0f;
  bool reloading = false;
  bool isSuperAttake = false;
  bool isJumpPressed = false;
  float turnXInFly = 0.0f;
  float velAngle = 0.0f;
  engine::Ref<engine::GameObject> spine;
  engine::Ref<engine::GameObject> hips;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnAnimatorMove() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- locomotion ----------------------------------------------------------
  // One physics step; `move` is a world direction of length 0 to 1 (longer
  // ones are cut to 1).
  void Move(engine::Vector3 move, bool crouch, bool jump);
  bool ragdolled() const;

  // ---- fighting ------------------------------------------------------------
  void Attake();
  void StopAttake();
  void Attake(int type);
  void SuperAttake(int type);
  // The hit moment of a bare-handed or knife blow (the attack clips call it).
  void MakeUdar();
  void SetIsStandable(bool isSt);

  // ---- weapons -------------------------------------------------------------
  void NextWeapon();
  void TakeGun() { NextWeapon(); }
  void SetCurrentWeapon(const engine::GameObject& weaponTemplate);
  void DestroyCurrentWeapon();
  void ConsumeStamina();
  void ReloadHandler();

  // ---- what the character parameters push in ------------------------------
  void SetAnimSpeedMultiplier(float value) override { m_AnimSpeedMultiplier = value; }
  void SetStrangthParam(float value) override { strangthParam = value; }
  void SetStaminaParam(float value) override { staminaParam = value; }

  // The player's stamina parameter, which caps and refills everyone's
  // stamina; 1 when there is no player.
  static float PlayerMaxStamina();

private:
  void CheckGroundStatus();
  void ApplyTurn(bool jump);
  void Fly(bool jump);
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement(bool jump);
  void ScaleCapsuleAndCheckHeadroom(bool crouch);
  void UpdateAnimator(const engine::Vector3& move);
  // A footfall at each half of the walk or run cycle.
  void StepSounds(float legPhase);
  void TurnBodyForPosture();
  engine::Coroutine Reload();
  // Stops a running refill and clears both reloading flags.
  void EndReload();
  // The first hit of the blow ray that is not this character.
  const engine::RaycastHit* FirstHitBesidesSelf(const std::vector<engine::RaycastHit>& hits) const;

  engine::Ref<engine::Rigidbody> rigidbody_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<engine::Animator> animator_;
  engine::Subscription reloadSubscription_;
  engine::CoroutineHandle reloadRoutine_;
  engine::Subscription staminaSubscription_;
  engine::Subscription blowSubscription_;
  CharacterVoice voice_;
  float lastLegPhase_ = 0.0f;
  // Reused by the blow rays, so no blow allocates.
  std::vector<engine::RaycastHit> hits_;
};

}  // namespace game
