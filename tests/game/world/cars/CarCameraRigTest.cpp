// The walking camera behind the hero never ends up inside a wall, and the
// driving camera takes over exactly while the player drives.

#include <glm/geometric.hpp>

#include "game/world/CameraFollowChar.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

class WalkingCameraTest : public CarsTest {
protected:
  WalkingCameraTest() {
    MakeGround();
    MakePlayerRig();
    Steps(2);
  }
  Vector3 cameraPosition() const { return follow_->transform().position(); }
};

TEST_F(WalkingCameraTest, AWallBehindTheHeroPullsTheCameraInFrontOfIt) {
  const Vector3 head = player_->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 back = -player_->transform().forward();
  EXPECT_NEAR(glm::distance(cameraPosition(), head + back * follow_->dist), 0.0f, 1e-3f) << "open ground";
  // A wall 1.5 m behind him, its near face at 1.25 m.
  MakeWall(player_->transform().position() + back * 1.5f + Vector3(0.0f, 1.0f, 0.0f), {6.0f, 4.0f, 0.5f});
  Steps(2);
  const float reach = glm::dot(cameraPosition() - head, back);
  EXPECT_LT(reach, 1.25f - game::CameraFollowChar::kLensRadius + 1e-3f) << "in front of the wall";
  EXPECT_GT(reach, 0.5f) << "not pulled into the hero's head";
  EXPECT_LT(glm::length(cameraPosition() - head - back * reach), 1e-3f) << "still straight behind him";
}

TEST_F(WalkingCameraTest, TheDrivingCameraFollowsTheCarOnlyWhileThePlayerDrives) {
  GameObject* car = Spawn("templates/cars/Hatchback", Vector3(2.4f, 0.4f, 0.0f));
  Seconds(1.0f);
  ASSERT_EQ(button_->GetTargetCar(), car);
  EXPECT_TRUE(follow_->enabled());
  EXPECT_FALSE(carCamera_->enabled());
  button_->OnClick();
  Seconds(1.0f);
  EXPECT_FALSE(follow_->enabled());
  EXPECT_TRUE(carCamera_->enabled());
  // Behind the car it follows, not behind the hidden hero.
  const Vector3 toCamera = carCamera_->transform().position() - car->transform().position();
  EXPECT_LT(glm::dot(toCamera, car->transform().forward()), -3.0f);
  button_->OnClick();
  Steps(2);
  EXPECT_TRUE(follow_->enabled());
  EXPECT_FALSE(carCamera_->enabled());
  const Vector3 head = player_->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
  EXPECT_LT(glm::distance(follow_->transform().position(), head), follow_->dist + 1e-3f);
}

}  // namespace
