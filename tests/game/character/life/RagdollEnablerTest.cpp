/*
 * Builds a small jointed skeleton, adds a RagdollEnabler to its root and checks both halves of the
 * cycle: the joints are taken out on creation and put back on activation. MakeSkeleton fills
 * skeleton_, rootBody_ and limbs_, so a test calls it before touching them, and it needs the whole
 * chain in place before the enabler is added, because the enabler gathers the joints it finds
 * then. One test drives ActivateRagdoll directly and compares each joint setting; the other
 * reaches it through a character's death.
 */
#include "engine/physics/CharacterJoint.h"
#include "game/character/CharacterJointDisabler.h"
#include "game/character/RagdollEnabler.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The skeleton is built by a call rather than in the constructor, so each test chooses which
// transform it hangs from: a bare object in one, a living character in the other.
class RagdollEnablerTest : public lifetest::LifeTest {
protected:
  // A skeleton root with two limbs hanging from it in a chain, each joint
  // with settings unlike every default. The bones' capsules keep clear of
  // each other: with collisions between jointed bones switched on,
  // overlapping bones would push apart and break their joints.
  void MakeSkeleton(engine::Transform& character) {
    skeleton_ = GameObject::Create("Hips", &character);
    skeleton_->transform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    rootBody_ = skeleton_->AddComponent<engine::Rigidbody>();
    AddBone(*skeleton_);
    // parent and parentBody move down the chain together, so the second limb is a child of the
    // first and is jointed to the first limb's body, not to the hips.
    engine::Transform* parent = &skeleton_->transform();
    engine::Rigidbody* parentBody = rootBody_;
    for (int i = 0; i < 2; ++i) {
      GameObject* limb = GameObject::Create("Limb" + std::to_string(i), parent);
      limb->transform().SetLocalPosition(Vector3(0.0f, -0.4f, 0.0f));
      auto* body = limb->AddComponent<engine::Rigidbody>();
      AddBone(*limb);
      auto* joint = limb->AddComponent<engine::CharacterJoint>();
      // Scales the settings per limb, so that values swapped between two joints would show. Twist
      // limits, for example, are -11 to 33 on the first limb and -22 to 66 on the second.
      const float k = static_cast<float>(i + 1);
      joint->SetConnectedBody(parentBody);
      joint->SetAnchor(Vector3(0.01f * k, 0.2f, 0.0f));
      joint->SetAxis(Vector3(0.0f, 0.0f, 1.0f));
      // Switched off so that the connected anchor given by hand on the next line is the one that
      // counts.
      joint->SetAutoConfigureConnectedAnchor(false);
      joint->SetConnectedAnchor(Vector3(0.0f, -0.2f * k, 0.03f));
      joint->SetSwingAxis(Vector3(1.0f, 0.0f, 0.0f));
      joint->SetTwistLimits(-11.0f * k, 33.0f * k);
      joint->SetSwingLimits(12.0f * k, 21.0f * k);
      joint->SetBreakForce(5000.0f * k);
      joint->SetBreakTorque(700.0f * k);
      joint->SetEnableCollision(true);
      limbs_.push_back(limb);
      parent = &limb->transform();
      parentBody = body;
    }
  }
  static void AddBone(GameObject& bone) {
    // Neighbouring bones hang 0.4 apart, more than the capsule's height of 0.3.
    auto* capsule = bone.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.06f);
    capsule->SetHeight(0.3f);
  }
  GameObject* skeleton_ = nullptr;
  engine::Rigidbody* rootBody_ = nullptr;
  // Ordered from parent to child; the checks walk it in that order to know which body each joint
  // should connect to.
  std::vector<GameObject*> limbs_;
};

TEST_F(RagdollEnablerTest, CreationTakesTheJointsOutAndActivationPutsEveryOneOfThirteenSettingsBack) {
  MakeSkeleton(GameObject::Create("Corpse")->transform());
  auto* enabler = skeleton_->AddComponent<game::RagdollEnabler>();

  // No frame has run yet, so all of this must be done while the component is being added. The hips
  // carry no joint, which leaves two disablers for three bones.
  ASSERT_EQ(enabler->jointDisablers.size(), 2u);
  EXPECT_FALSE(rootBody_->useGravity());
  EXPECT_FALSE(skeleton_->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(rootBody_->continuousCollision());
  for (GameObject* limb : limbs_) {
    EXPECT_EQ(limb->GetComponent<engine::CharacterJoint>(), nullptr);
    EXPECT_NE(limb->GetComponent<game::CharacterJointDisabler>(), nullptr);
    EXPECT_TRUE(limb->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(limb->GetComponent<engine::Rigidbody>()->continuousCollision());
    EXPECT_FALSE(limb->GetComponent<engine::Collider>()->enabled());
  }
  Step(3, lifetest::kFrame);

  // Set only so that the later check for 0 proves that activation clears the constraints.
  rootBody_->SetConstraints(engine::RigidbodyConstraints::kFreezeRotation);
  EXPECT_EQ(enabler->ActivateRagdoll(), rootBody_);

  EXPECT_TRUE(rootBody_->useGravity());
  EXPECT_EQ(rootBody_->constraints(), 0);
  EXPECT_TRUE(skeleton_->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(enabler->jointDisablers.empty());
  // Follows the chain as MakeSkeleton did: the first limb must connect to the hips' body, the
  // second to the first limb's body.
  engine::Rigidbody* expectedConnected = rootBody_;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    GameObject* limb = limbs_[i];
    SCOPED_TRACE(limb->name());
    const float k = static_cast<float>(i + 1);
    // Checked without a step in between, so the disabler must already be gone when ActivateRagdoll
    // returns.
    EXPECT_EQ(limb->GetComponent<game::CharacterJointDisabler>(), nullptr);
    EXPECT_FALSE(limb->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(limb->GetComponent<engine::Collider>()->enabled());
    const auto* joint = limb->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), expectedConnected);
    EXPECT_EQ(joint->anchor(), Vector3(0.01f * k, 0.2f, 0.0f));
    EXPECT_EQ(joint->axis(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_EQ(joint->connectedAnchor(), Vector3(0.0f, -0.2f * k, 0.03f));
    EXPECT_EQ(joint->swingAxis(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(joint->lowTwistLimit(), -11.0f * k);
    EXPECT_FLOAT_EQ(joint->highTwistLimit(), 33.0f * k);
    EXPECT_FLOAT_EQ(joint->swing1Limit(), 12.0f * k);
    EXPECT_FLOAT_EQ(joint->swing2Limit(), 21.0f * k);
    EXPECT_FLOAT_EQ(joint->breakForce(), 5000.0f * k);
    EXPECT_FLOAT_EQ(joint->breakTorque(), 700.0f * k);
    EXPECT_TRUE(joint->enableCollision());
    expectedConnected = limb->GetComponent<engine::Rigidbody>();
  }
  // The rebuilt chain hangs from hips held in the air, each limb's anchor
  // on its parent's connected anchor; loose limbs would drop to the ground.
  rootBody_->SetIsKinematic(true);
  StepSeconds(1.0);
  const engine::Transform* parent = &skeleton_->transform();
  for (GameObject* limb : limbs_) {
    const auto* joint = limb->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(joint, nullptr) << limb->name() << " broke loose";
    // Both points are compared in world space. The second limb starts about 0.2 m out of place,
    // since its anchor lies 0.2 below its parent's origin and the connected anchor 0.4 below, so
    // the joint has to pull it in to pass the 0.05 limit.
    const Vector3 pivot = limb->transform().TransformPoint(joint->anchor());
    EXPECT_LT(glm::distance(pivot, parent->TransformPoint(joint->connectedAnchor())), 0.05f) << limb->name();
    parent = &limb->transform();
  }
}

TEST_F(RagdollEnablerTest, ADyingCharacterFallsIntoItsRagdoll) {
  game::CharLife* life = MakeCharacter("Enemy", Vector3(0.0f, 0.0f, 0.0f), 10.0f);
  Step(1, lifetest::kFrame);
  MakeSkeleton(life->transform());
  auto* enabler = skeleton_->AddComponent<game::RagdollEnabler>();
  // Takes 20 from a character made with 10, with a knock-down chance of 0, so the fall comes from
  // death and not from a roll. No frame follows before the checks: the ragdoll must be activated
  // within this call.
  life->SetDamage(20.0f, 0.0f);
  EXPECT_TRUE(enabler->jointDisablers.empty());
  EXPECT_TRUE(rootBody_->useGravity());
  EXPECT_NE(limbs_[0]->GetComponent<engine::CharacterJoint>(), nullptr);
}

}  // namespace
