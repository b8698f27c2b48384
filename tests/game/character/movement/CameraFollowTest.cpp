/*
 * Checks where the two follow cameras stand and look, with a character or a car as target. Each
 * test puts one of them on the shared camera_ object, gives it a target, steps the world and
 * compares the camera's transform with a position worked out from the target's own. The targets
 * are read after stepping, since they may have moved meanwhile.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace movetest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Compares by the distance between the points, so the tolerance is a radius and not a limit per
// axis; 0 asks for an exact match. The coordinates are printed on failure.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
      << actual.x << " " << actual.y << " " << actual.z << " vs " << expected.x << " " << expected.y << " "
      << expected.z;
}

class FollowCameraTest : public MovementTest {
protected:
  GameObject* camera_ = GameObject::Create("Main Camera");
};

TEST_F(FollowCameraTest, CharCameraSitsBehindAndAboveThePlayerLookingFiveMetresAhead) {
  game::ThirdPersonCharacter* player = MakeCharacter("Player", {2, 0, 3});
  player->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));  // facing +x
  auto* follow = camera_->AddComponent<game::CameraFollowChar>();
  follow->target = player->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(game::CameraFollowChar::inst(), follow);
  Step();
  const Vector3 feet = player->transform().position();
  EXPECT_EQ(follow->rootTrans.Get(), &player->gameObject());
  // Three metres behind and one above: facing +x, behind is -x.
  ExpectNear(camera_->transform().position(), feet - Vector3(3, 0, 0) + Vector3(0, 1, 0), 1e-4f);
  const Vector3 look = glm::normalize(feet + Vector3(5, 0, 0) - camera_->transform().position());
  ExpectNear(camera_->transform().forward(), look, 1e-4f);

  // It keeps behind as the player turns, at the set distance.
  player->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vector3(0, 1, 0)));  // facing -z
  follow->dist = 5.0f;
  Step();
  // Facing -z, behind is now +z, and the new distance of 5 applies from the next step while the
  // height stays 1.
  ExpectNear(camera_->transform().position(), player->transform().position() + Vector3(0, 1, 5), 1e-3f);

  // Disabled (a car camera took over), it leaves the camera where it is.
  follow->SetEnabled(false);
  const Vector3 parked = camera_->transform().position();
  // Far enough away that a camera still following would plainly have moved.
  player->transform().SetPosition({20, 0, 20});
  Step();
  ExpectNear(camera_->transform().position(), parked, 1e-6f);
}

TEST_F(FollowCameraTest, CharCameraWithoutTargetStaysPut) {
  auto* follow = camera_->AddComponent<game::CameraFollowChar>();
  camera_->transform().SetPosition({1, 2, 3});
  Step(3);
  ExpectNear(camera_->transform().position(), {1, 2, 3}, 0.0f);
  EXPECT_FALSE(follow->rootTrans);
}

class CarCameraTest : public FollowCameraTest {
protected:
  // With gravity off, a car placed in mid-air keeps its height and its given velocity, so the
  // expected camera position depends on the chase alone.
  engine::Rigidbody* MakeBody(const Vector3& at, const Vector3& velocity) {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition(at);
    car->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(velocity);
    return rb;
  }
  game::CameraFollowCar* Chase(engine::Rigidbody* body) {
    auto* chase = camera_->AddComponent<game::CameraFollowCar>();
    // Sets the field directly, without SetTarget, so the camera has to find its starting heading
    // during its first step.
    chase->target = body;
    return chase;
  }
};

TEST_F(CarCameraTest, StillCarIsCircledAtFiveDegreesPerSecond) {
  engine::Rigidbody* car = MakeBody({0, 10, 0}, Vector3(0.0f));
  game::CameraFollowCar* chase = Chase(car);
  EXPECT_EQ(game::CameraFollowCar::Inst(), chase);
  StepSeconds(2.0);
  // The first step starts from the car's own heading (world forward).
  const float turned = std::atan2(chase->v_norm.x, chase->v_norm.z);
  EXPECT_NEAR(glm::degrees(turned), 10.0f, 0.2f);
  // The camera stands 8 m back along v_norm and 8 / 2.5 = 3.2 m up. For a still car it aims at the
  // body itself, not at a point ahead.
  const Vector3 expected = Vector3(0, 10, 0) - chase->v_norm * 8.0f + Vector3(0, 8.0f / 2.5f, 0);
  ExpectNear(camera_->transform().position(), expected, 1e-3f);
  ExpectNear(camera_->transform().forward(), glm::normalize(Vector3(0, 10, 0) - expected), 1e-3f);
}

TEST_F(CarCameraTest, SteadyChaseSettlesBehindTheBodyAndLooksFiveMetresAhead) {
  engine::Rigidbody* car = MakeBody({0, 50, 0}, {10, 0, 0});
  game::CameraFollowCar* chase = Chase(car);
  // Long enough for the smoothing to settle: at 10 m/s a lag of 5 m means a rate of 2 per second,
  // so ten seconds span 20 time constants.
  StepSeconds(10.0);
  const Vector3 body = car->transform().position();
  // The smoothed position trails by speed / rate = 5 m.
  ExpectNear(chase->look_pos, body - Vector3(5, 0, 0), 0.05f);
  ExpectNear(chase->v_norm, {1, 0, 0}, 1e-4f);
  // The 8 m are counted from the body, not from the smoothed position, which lies 5 m behind it.
  ExpectNear(camera_->transform().position(), body - Vector3(8, 0, 0) + Vector3(0, 3.2f, 0), 0.05f);
  const Vector3 aim = body + Vector3(5, 0, 0);
  ExpectNear(camera_->transform().forward(), glm::normalize(aim - camera_->transform().position()), 1e-3f);

  // Fixed to the target, it looks at the body itself.
  // (The body has moved on by one step since the camera's own step.)
  chase->fixet_to_target = true;
  Step(5);
  const Vector3 toBody = glm::normalize(car->transform().position() - camera_->transform().position());
  ExpectNear(camera_->transform().forward(), toBody, 0.03f);
}

TEST_F(CarCameraTest, SetTargetTakesTheBodysHeadingAndPosition) {
  engine::Rigidbody* car = MakeBody({4, 1, -2}, Vector3(0.0f));
  car->transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), Vector3(0, 1, 0)));  // facing -x
  // Starts without a target and never steps, so the heading and position checked below can only
  // come from SetTarget. Turned by -90 degrees, the car's forward is -x.
  game::CameraFollowCar* chase = Chase(nullptr);
  chase->SetTarget(car);
  ExpectNear(chase->v_norm, {-1, 0, 0}, 1e-5f);
  ExpectNear(chase->look_pos, {4, 1, -2}, 1e-5f);
  EXPECT_EQ(chase->target.Get(), car);
}

}  // namespace
}  // namespace movetest
