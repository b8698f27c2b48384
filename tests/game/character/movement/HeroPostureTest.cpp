// The hero's body as the player sees it: flat in level flight, upright and
// facing his way after it, and bent to the machine gun he holds.

#include <cstdio>

#include "app/Modules.h"
#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/platform/Input.h"
#include "game/character/SpineRotate.h"
#include "game/character/TurnHipsInFlyMode.h"
#include "game/character/Weapon.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::Vector3;

class HeroPosture : public coretest::RuntimeTest {
protected:
  HeroPosture() {
    engine::KeyValueStore::OpenInMemory();
    app::RegisterModules();
    EXPECT_TRUE(runtime_.scenes().LoadScene("Training"));
    Step();
    player_ = engine::GameObject::Find("Player");
    tpc_ = player_->GetComponent<game::ThirdPersonCharacter>();
    hips_ = player_->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::Hips);
  }
  void Face(float degrees) {
    const engine::Quaternion q = glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
    player_->transform().SetRotation(q);
    tpc_->prevRotationY = q;
  }
  engine::InputSystem& Input() { return runtime_.System<engine::InputSystem>(); }

  engine::GameObject* player_ = nullptr;
  game::ThirdPersonCharacter* tpc_ = nullptr;
  engine::Transform* hips_ = nullptr;
};

TEST_F(HeroPosture, TheHeroCarriesBothPostureComponentsOnHisBones) {
  ASSERT_NE(player_->GetComponent<game::TurnHipsInFlyMode>(), nullptr);
  ASSERT_NE(player_->GetComponent<game::SpineRotate>(), nullptr);
  EXPECT_EQ(player_->GetComponent<game::TurnHipsInFlyMode>()->bone, "Hips");
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(HeroPosture, InLevelFlightTheBodyLiesFlatAlongTheFlightAndStandsUpFacingHisWayAfter) {
  Face(180.0f);  // toward the open end of the ground
  Input().SetButton("Jump", true);
  Input().SetAxis("Vertical", 1.0f);
  Step(90);
  // Climbing: now hold the height and fly on level.
  Input().SetAxis("Vertical", 0.0f);
  Step(60);
  EXPECT_TRUE(player_->GetComponent<engine::Animator>()->GetBool("FlyMode"));
  const float climb = glm::degrees(std::asin(glm::normalize(tpc_->velocity).y));
  EXPECT_LT(climb, 10.0f);
  // The body's long axis: within the slight lift of the flying pose.
  const float pitch = glm::degrees(std::asin(std::clamp(hips_->up().y, -1.0f, 1.0f)));
  EXPECT_LT(std::fabs(pitch), 30.0f);
  // Head first along the flight.
  const Vector3 flat = glm::normalize(Vector3(tpc_->velocity.x, 0.0f, tpc_->velocity.z));
  EXPECT_GT(glm::dot(glm::normalize(Vector3(hips_->up().x, 0.0f, hips_->up().z)), flat), 0.7f);

  Input().SetButton("Jump", false);
  Input().SetAxis("Vertical", 0.0f);
  Step(300);
  ASSERT_TRUE(tpc_->m_IsGrounded);
  EXPECT_GT(hips_->up().y, 0.95f);
  // The body faces the hero's way, not the world's.
  EXPECT_GT(glm::dot(hips_->forward(), player_->transform().forward()), 0.95f);
}

TEST_F(HeroPosture, TheMachineGunBendsTheSpineAndStillShootsWhereTheHeroFaces) {
  engine::Transform* chest = player_->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::Chest);
  Step(5);
  const engine::Quaternion bare = chest->localRotation();
  EXPECT_EQ(engine::Console::Execute("give automatic"), "owned automatic");
  engine::Console::Execute("ammo automatic 60");
  engine::Console::Execute("nextweapon");
  Step(30);
  const auto* spine = player_->GetComponent<game::SpineRotate>();
  EXPECT_FLOAT_EQ(spine->ang_cur, spine->ang_kof);
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(bare) * chest->localRotation())), 10.0f);
  const game::Weapon* gun = tpc_->currentWeapon.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_GT(glm::dot(-gun->transform().right(), player_->transform().forward()), 0.95f);
  engine::Console::Execute("nextweapon");  // put away: the bend fades
  Step(10);
  EXPECT_NEAR(spine->ang_cur, 0.0f, 0.1f);
}

}  // namespace
