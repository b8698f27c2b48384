/*
 * Drives a character through simulated input and stepped frames, then judges the controls by where
 * the body ends up. Axis, touch and tilt are set before the steps that use them, and the position
 * is read last. The walking statistic is checked differently: the walker is moved by hand between
 * two samples and only the counted distance is read.
 */
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/Dostizhenia.h"
#include "game/character/AlternativeUIController.h"
#include "game/character/ThirdPersonUserControl.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using movetest::MovementTest;

TEST_F(MovementTest, WalkingDistanceIsCountedInOneSecondSteps) {
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->transform().SetPosition({1.0f, 0.0f, 0.0f});
  walker->AddComponent<game::ThirdPersonUserControl>();
  StepSeconds(1.1);  // first sample: the start position
  EXPECT_FLOAT_EQ(game::Dostizhenia::KmPeshkom(), 0.0f);
  // The jump of 1500 units falls between two samples, and the later one adds 1500 / 1000 = 1.5. At
  // 1.6 s in total that sample has not come yet, at 2.2 s it has.
  walker->transform().SetPosition({1501.0f, 0.0f, 0.0f});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(game::Dostizhenia::KmPeshkom(), 0.0f);  // not before the second is over
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(game::Dostizhenia::KmPeshkom(), 1.5f);
  StepSeconds(3.0);  // standing still adds nothing
  EXPECT_FLOAT_EQ(game::Dostizhenia::KmPeshkom(), 1.5f);
}

TEST_F(MovementTest, ControlsWithoutAMainCameraWarnAndUseWorldAxes) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Player", {0, 0, 0});
  tpc->gameObject().AddComponent<game::ThirdPersonUserControl>();
  Step(1, movetest::kFrame);
  EXPECT_TRUE(
      log_.Contains("Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
                    "camera-relative controls."));
  runtime_.System<engine::InputSystem>().SetAxis("Vertical", 1.0f);
  StepSeconds(2.0);
  // With no camera to be relative to, forward is world +Z: the walk must gain z and leave x almost
  // alone.
  EXPECT_GT(tpc->transform().position().z, 2.0f);
  EXPECT_NEAR(tpc->transform().position().x, 0.0f, 0.2f);
}

struct TiltCase {
  bool touched;
  float tiltX;
  bool forward;  // expected to walk forward (+z)
  int sideways;  // expected drift along x: -1, 0, 1
};

class TiltControls : public MovementTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltControls, TouchWalksForwardAndATiltPastThresholdSteers) {
  const TiltCase c = GetParam();
  game::ThirdPersonCharacter* tpc = MakeCharacter("Player", {0, 0, 0});
  tpc->gameObject().AddComponent<game::AlternativeUIController>();
  auto& input = runtime_.System<engine::InputSystem>();
  input.SetPointer(0, c.touched);
  input.SetAcceleration({c.tiltX, -0.9f, 0.0f});
  StepSeconds(2.0);
  const engine::Vector3 p = tpc->transform().position();
  EXPECT_EQ(p.z > 1.0f, c.forward) << p.z;
  // Sideways movement of up to 0.3 counts as none, so a small wobble still passes as straight: x =
  // 0.25 gives 0, x = -0.5 gives -1.
  const int drift = p.x > 0.3f ? 1 : (p.x < -0.3f ? -1 : 0);
  EXPECT_EQ(drift, c.sideways) << p.x;
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltControls,
                         ::testing::Values(TiltCase{true, 0.0f, true, 0}, TiltCase{false, 0.0f, false, 0},
                                           TiltCase{true, 0.25f, true, 0},  // below the threshold
                                           TiltCase{true, 0.8f, true, 1}, TiltCase{true, -0.8f, true, -1}));

}  // namespace
