#include "engine/anim/Animator.h"
#include "game/character/SpineRotate.h"
#include "game/character/TurnHipsInFlyMode.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts the spine back to rest before each frame's twist, as the animation
// would, so the twist of one frame can be read from the bone.
class RestPose : public engine::Component {
public:
  engine::Ref<GameObject> bone;
  void Update() override {
    if (GameObject* b = bone.Get()) b->transform().SetLocalRotation(engine::kIdentityRotation);
  }
};

class Posture : public lifetest::LifeTest {
protected:
  Posture() {
    life_ = MakeCharacter("Gunner", Vector3(0.0f));
    animator_ = life_->GetComponent<engine::Animator>();
    spineBone_ = GameObject::Create("TwistBone", &life_->transform());
    spine_ = spineBone_->AddComponent<game::SpineRotate>();
    spine_->axis = Vector3(0.0f, 2.0f, 0.0f);  // normalised before use
    life_->gameObject().AddComponent<RestPose>()->bone = spineBone_;
    Step(1, lifetest::kFrame);
  }
  // The twist about the bone's up axis, in degrees.
  float Twist() const {
    const engine::Quaternion q = spineBone_->transform().localRotation();
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
  }

  game::CharLife* life_;
  engine::Animator* animator_;
  GameObject* spineBone_;
  game::SpineRotate* spine_;
};

TEST_F(Posture, TheMachineGunTwistSnapsOnAndHalvesEveryFrameAfter) {
  animator_->SetBool("MachineGunMode", true);
  Step(2, lifetest::kFrame);
  EXPECT_NEAR(Twist(), -70.0f, 1e-3f);
  animator_->SetBool("MachineGunMode", false);
  for (const float expected : {-35.0f, -17.5f, -8.75f, -4.375f}) {
    Step(1, lifetest::kFrame);
    EXPECT_NEAR(Twist(), expected, 1e-3f);
  }
}

TEST_F(Posture, DeadOrRagdolledGunnersNeverTwist) {
  animator_->SetBool("MachineGunMode", true);
  life_->lifes = 0.0f;
  Step(2, lifetest::kFrame);
  EXPECT_NEAR(Twist(), 0.0f, 1e-4f);
  life_->lifes = 50.0f;
  life_->GetComponent<game::ThirdPersonCharacter>()->SetIsStandable(false);
  animator_->SetEnabled(true);  // the bool stays readable on a fallen body
  animator_->SetBool("MachineGunMode", true);
  Step(2, lifetest::kFrame);
  EXPECT_NEAR(Twist(), 0.0f, 1e-4f);
}

class FlyPosture : public lifetest::LifeTest {
protected:
  FlyPosture() {
    life_ = MakeCharacter("Hero", Vector3(0.0f));
    animator_ = life_->GetComponent<engine::Animator>();
    body_ = GameObject::Create("Body", &life_->transform());
    turn_ = body_->AddComponent<game::TurnHipsInFlyMode>();
    // No frame yet: every frame out of flight clears `onFly`, so only a
    // flight from the very first frame finds it at its starting value.
  }
  // Holds the animation bools, as the controller would set them.
  void Hold(bool flying, bool onGround, int frames) {
    for (int i = 0; i < frames; ++i) {
      animator_->SetBool("FlyMode", flying);
      animator_->SetBool("OnGround", onGround);
      Step(1, lifetest::kFrame);
    }
  }
  game::CharLife* life_;
  engine::Animator* animator_;
  GameObject* body_;
  game::TurnHipsInFlyMode* turn_;
};

TEST_F(FlyPosture, TheFirstFlightTurnsTheBodyAtOnceAndLaterFlightsAfterATenthOfASecond) {
  life_->GetComponent<game::ThirdPersonCharacter>()->velocity = Vector3(0.0f, 0.0f, 10.0f);
  Hold(true, false, 1);
  EXPECT_TRUE(turn_->firstFly);
  EXPECT_FALSE(turn_->onGround);
  EXPECT_NE(body_->transform().rotation(), engine::kIdentityRotation);
  Hold(true, false, 50);
  EXPECT_NEAR(turn_->currentX, 110.0f, 5.0f);  // eased toward the flying pitch
  // Landing: the body goes back to no rotation and the flight state clears.
  Hold(false, true, 2);
  EXPECT_FALSE(turn_->onFly);
  EXPECT_FALSE(turn_->firstFly);
  EXPECT_EQ(body_->transform().rotation(), engine::kIdentityRotation);
  // The next flight waits about 0.1 s before it turns the body.
  Hold(true, false, 3);
  EXPECT_FALSE(turn_->firstFly);
  EXPECT_EQ(body_->transform().rotation(), engine::kIdentityRotation);
  Hold(true, false, 5);
  EXPECT_TRUE(turn_->onFly);
  EXPECT_TRUE(turn_->firstFly);
}

}  // namespace
