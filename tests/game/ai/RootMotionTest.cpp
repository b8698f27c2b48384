/*
 * Checks how the heights of two feet decide the gravity and the upward speed of the body above
 * them. MakeWalker builds the body, the parameterized test steps it three frames, and then the
 * first foot's state and the rigidbody are read. In the listed cases gravity goes off when both
 * feet are at or below the ground's reach, and the body rises only when both have sunk.
 */
#include "engine/physics/Rigidbody.h"
#include "game/ai/FootGround.h"
#include "game/ai/RootMotionCharController.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class RootMotion : public aitest::AiTest {
protected:
  // A body with two feet below it, placed at given heights over the ground.
  GameObject* MakeWalker(float leftFootY, float rightFootY) {
    GameObject* go = GameObject::Create("Walker");
    // Inactive until both feet hang under it, so the controller starts with its full set of feet.
    go->SetActive(false);
    go->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    body_ = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<game::RootMotionCharController>();
    for (float y : {leftFootY, rightFootY}) {
      GameObject* foot = GameObject::Create("Foot", &go->transform());
      foot->transform().SetPosition(Vector3(0.0f, y, 0.0f));
      foot->AddComponent<game::FootGround>();
    }
    go->SetActive(true);
    return go;
  }
  engine::Rigidbody* body_ = nullptr;
};

struct FeetCase {
  float left;
  float right;
  int leftState;
  bool gravity;
  float upSpeed;
};

class FeetOnGround : public RootMotion, public ::testing::WithParamInterface<FeetCase> {};

TEST_P(FeetOnGround, BothFeetDownHoldTheBodyUpAndSunkFeetLiftIt) {
  const FeetCase c = GetParam();
  GameObject* walker = MakeWalker(c.left, c.right);
  // Gravity starts on, so finding it off later shows that the controller switched it.
  body_->SetUseGravity(true);
  Step(3, aitest::kFrame);
  const auto* controller = walker->GetComponent<game::RootMotionCharController>();
  ASSERT_EQ(controller->feet().size(), 2u);
  EXPECT_EQ(controller->feet()[0]->state(), c.leftState);
  EXPECT_EQ(body_->useGravity(), c.gravity);
  // With gravity on the body is falling, so its speed is not compared with upSpeed.
  if (!c.gravity) {
    EXPECT_NEAR(body_->velocity().y, c.upSpeed, 1e-4f);
  }
}

// The ground's top is at 0; a probe reaches 0.1 m below the sole.
INSTANTIATE_TEST_SUITE_P(Heights, FeetOnGround,
                         ::testing::Values(FeetCase{0.05f, 0.05f, 1, false, 0.0f},
                                           FeetCase{-0.1f, -0.1f, 2, false, 0.1f},
                                           FeetCase{-0.1f, 0.05f, 2, false, 0.0f},
                                           FeetCase{0.5f, 0.05f, 0, true, 0.0f}));

}  // namespace
