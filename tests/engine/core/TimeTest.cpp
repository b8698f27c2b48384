/*
 * Checks how frame time becomes fixed steps, scaled time and delayed calls. Frame lengths are
 * handed to Step, so the expected counts follow from sums and not from a real clock. The fixed
 * step is 0.02 s, and what a frame leaves over is carried into the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;

class FixedCounter : public engine::Component {
public:
  int steps = 0;
  float deltaSeen = 0.0f;
  void FixedUpdate() override {
    ++steps;
    // Inside FixedUpdate this is the length of the fixed step, not of the frame.
    deltaSeen = engine::Time::deltaTime();
  }
};

class FixedStepTest : public RuntimeTest {};

TEST_F(FixedStepTest, FrameOfFiftyMillisecondsRunsTwoStepsAndCarriesTheRest) {
  auto* c = GameObject::Create("A")->AddComponent<FixedCounter>();
  // 0.05 holds two steps of 0.02 and leaves 0.01; the next frame then has 0.06, which makes three
  // more.
  Step(1, 0.05);
  EXPECT_EQ(c->steps, 2);
  Step(1, 0.05);  // 0.01 carried + 0.05
  EXPECT_EQ(c->steps, 5);
  EXPECT_FLOAT_EQ(c->deltaSeen, 0.02f);
}

TEST_F(FixedStepTest, StallOfTwoSecondsRunsAtMostSixteenSteps) {
  auto* c = GameObject::Create("A")->AddComponent<FixedCounter>();
  Step(1, 2.0);
  // The frame is cut to a third of a second first: 0.333 / 0.02 is 16.7, so 16 steps run instead
  // of 100.
  EXPECT_EQ(c->steps, 16);
  EXPECT_LE(engine::Time::deltaTime(), 1.0f / 3.0f + 1e-6f);
}

TEST_F(FixedStepTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  auto* c = GameObject::Create("A")->AddComponent<FixedCounter>();
  Step(1, 0.02);
  const float before = engine::Time::time();
  engine::Time::SetTimeScale(0.0f);
  Step(30, 0.02);
  EXPECT_EQ(c->steps, 1);
  EXPECT_FLOAT_EQ(engine::Time::time(), before);
  // Unscaled time went on: 0.02 + 30 * 0.02 = 0.62.
  EXPECT_GT(engine::Time::unscaledTime(), 0.6f);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
}

TEST_F(FixedStepTest, NegativeTimeScaleIsClampedToZero) {
  engine::Time::SetTimeScale(-2.0f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

class InvokeUser : public engine::Component {
public:
  int once = 0;
  int repeats = 0;
  void Start() override {
    Invoke(
        "once", [this] { ++once; }, 0.5f);
    InvokeRepeating(
        "tick", [this] { ++repeats; }, 10.0f, 3.0f);
  }
};

TEST_F(FixedStepTest, InvokeAndInvokeRepeatingRunOnScaledTime) {
  auto* c = GameObject::Create("A")->AddComponent<InvokeUser>();
  Step(60, 0.1);  // 6 s
  EXPECT_EQ(c->once, 1);
  EXPECT_EQ(c->repeats, 0);
  Step(80, 0.1);  // 14 s: due at 10 and 13
  EXPECT_EQ(c->repeats, 2);
  c->CancelInvoke("tick");
  EXPECT_FALSE(c->IsInvoking("tick"));
  // Ten more seconds, in which calls at 16, 19 and 22 would have been due.
  Step(100, 0.1);
  EXPECT_EQ(c->repeats, 2);
}

TEST_F(FixedStepTest, InvokesDieWithTheirComponent) {
  auto* c = GameObject::Create("A")->AddComponent<InvokeUser>();
  // Lets Start run, so that there are pending calls to drop.
  Step();
  engine::Destroy(&c->gameObject());
  Step(200, 0.1);  // nothing may touch the reclaimed component
  EXPECT_EQ(runtime_.scheduler().invokeCount(), 0u);
}

}  // namespace
