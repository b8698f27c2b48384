#include "game/character/HumanoidBody.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/GameLayers.h"

namespace game {
namespace {

using engine::HumanBodyBones;
using engine::Vector3;

struct Limb {
  HumanBodyBones bone;
  HumanBodyBones parent;  // Hips hangs from the root
  Vector3 position;       // in the parent bone's space
  float radius;           // 0: an end point without a body
  float length;           // of the capsule, caps included
  float centreY;          // capsule centre along the bone
  float massShare;
};

// A standing body 1.8 m tall with its feet at the object's origin.
constexpr Limb kLimbs[] = {
    {HumanBodyBones::Hips, HumanBodyBones::Hips, {0.0f, 0.95f, 0.0f}, 0.14f, 0.32f, 0.0f, 0.15f},
    {HumanBodyBones::Spine, HumanBodyBones::Hips, {0.0f, 0.1f, 0.0f}, 0.13f, 0.3f, 0.12f, 0.15f},
    {HumanBodyBones::Chest, HumanBodyBones::Spine, {0.0f, 0.25f, 0.0f}, 0.16f, 0.34f, 0.12f, 0.2f},
    {HumanBodyBones::Head, HumanBodyBones::Chest, {0.0f, 0.32f, 0.0f}, 0.11f, 0.26f, 0.1f, 0.08f},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::Chest, {-0.21f, 0.24f, 0.0f}, 0.05f, 0.32f, -0.14f, 0.03f},
    {HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftUpperArm, {0.0f, -0.28f, 0.0f}, 0.045f, 0.3f, -0.13f, 0.02f},
    {HumanBodyBones::LeftHand, HumanBodyBones::LeftLowerArm, {0.0f, -0.27f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::Chest, {0.21f, 0.24f, 0.0f}, 0.05f, 0.32f, -0.14f, 0.03f},
    {HumanBodyBones::RightLowerArm, HumanBodyBones::RightUpperArm, {0.0f, -0.28f, 0.0f}, 0.045f, 0.3f, -0.13f, 0.02f},
    {HumanBodyBones::RightHand, HumanBodyBones::RightLowerArm, {0.0f, -0.27f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::Hips, {-0.1f, -0.05f, 0.0f}, 0.075f, 0.46f, -0.2f, 0.1f},
    {HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftUpperLeg, {0.0f, -0.42f, 0.0f}, 0.06f, 0.44f, -0.2f, 0.05f},
    {HumanBodyBones::LeftFoot, HumanBodyBones::LeftLowerLeg, {0.0f, -0.42f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::Hips, {0.1f, -0.05f, 0.0f}, 0.075f, 0.46f, -0.2f, 0.1f},
    {HumanBodyBones::RightLowerLeg, HumanBodyBones::RightUpperLeg, {0.0f, -0.42f, 0.0f}, 0.06f, 0.44f, -0.2f, 0.05f},
    {HumanBodyBones::RightFoot, HumanBodyBones::RightLowerLeg, {0.0f, -0.42f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
};

bool IsTrunk(HumanBodyBones bone) {
  return bone == HumanBodyBones::Hips || bone == HumanBodyBones::Spine || bone == HumanBodyBones::Chest;
}

}  // namespace

void HumanoidBody::Fields(engine::FieldVisitor& v) {
  v("mass", mass);
  v("color", color);
  v("visuals", visuals);
}

void HumanoidBody::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  // A copy of a built character already has its body.
  if (transform().Find(engine::HumanBoneName(HumanBodyBones::Hips)) != nullptr) {
    KeepLimbsApart();
    if (animator) animator->Rebind();
    return;
  }
  engine::GameObject* bones[engine::kHumanBoneCount] = {};
  for (const Limb& limb : kLimbs) {
    const int b = static_cast<int>(limb.bone);
    engine::Transform* parent =
        limb.bone == HumanBodyBones::Hips ? &transform() : &bones[static_cast<int>(limb.parent)]->transform();
    engine::GameObject* go = engine::GameObject::Create(std::string(engine::HumanBoneName(limb.bone)), parent);
    go->SetLayer(IsTrunk(limb.bone) ? kRagdollLayer : kRagdollLimbLayer);
    go->transform().SetLocalPosition(limb.position);
    bones[b] = go;
    if (limb.radius <= 0.0f) continue;

    // The ragdoll's parts start switched off: RagdollHelper turns them on
    // for a fall.
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(mass * limb.massShare);
    // A fallen body's jointed limbs keep trembling a little at Bullet's
    // default rest speeds and so never sleep; below these they lie still,
    // and they settle soon: waiting the usual two seconds kept every fresh
    // heap of a brawl simulated long after it had stopped moving.
    body->SetSleepThresholds(1.6f, 2.5f);
    body->SetSleepDelay(0.4f);
    body->SetIsKinematic(true);
    body->SetEnabled(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(limb.radius);
    capsule->SetHeight(limb.length);
    capsule->SetCenter(Vector3(0.0f, limb.centreY, 0.0f));
    capsule->SetIsTrigger(true);
    capsule->SetEnabled(false);
    if (limb.bone != HumanBodyBones::Hips) {
      auto* joint = go->AddComponent<engine::CharacterJoint>();
      joint->SetConnectedBody(bones[static_cast<int>(limb.parent)]->GetComponent<engine::Rigidbody>());
      joint->SetTwistLimits(-20.0f, 70.0f);
      joint->SetSwingLimits(30.0f, 30.0f);
      joint->SetEnabled(false);
    }
    if (visuals) {
      engine::GameObject* visual = engine::GameObject::Create("Visual", &go->transform());
      visual->transform().SetLocalPosition(Vector3(0.0f, limb.centreY, 0.0f));
      visual->transform().SetLocalScale(Vector3(limb.radius * 2.0f, limb.length * 0.5f, limb.radius * 2.0f));
      auto* renderer = visual->AddComponent<engine::MeshRenderer>();
      renderer->mesh = "Capsule";
      renderer->material.color = color;
    }
  }
  KeepLimbsApart();
  if (animator) animator->Rebind();
}

// A fallen body's limbs lying across each other would only fight its
// joints' limits, and kept a heap of the fallen trembling awake: one
// character's bodies never collide with one another. Each character, copies
// too, has its own group.
void HumanoidBody::KeepLimbsApart() {
  const int group = engine::Rigidbody::NewSelfCollisionGroup();
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
    body->SetSelfCollisionGroup(group);
  }
}

}  // namespace game
