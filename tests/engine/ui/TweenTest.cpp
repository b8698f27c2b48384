/*
 * Drives tweens in fixed 0.05 s frames and checks which values they deliver, when they complete
 * and when they stop being active. Most tests create a tween with Track, set the time scale or a
 * delay if they need one, and then call Step to let time pass. The tween's callback writes into
 * the fixture, so a test can compare both the latest value and the number of deliveries with the
 * number of frames run. The curves are also checked on their own, and the last tests cover
 * position tweens and the TweenAnimation component.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/TweenSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;

// Twenty steps make one second, so a 1 s tween is due to end exactly on step 20.
constexpr double kStep = 0.05;  // exact in binary steps of the clock

class TweenTest : public UiTest {
protected:
  // Base classes are constructed before members, so the scene made by UiTest already exists when
  // this object is created.
  GameObject* owner_ = GameObject::Create("Owner");
  // None of the tracked tweens starts at -1, so a value still at -1 means the callback has not
  // run.
  float value_ = -1.0f;
  std::vector<float> seen_;
  // The callback captures the fixture by pointer and records every delivery, so seen_.size() is
  // the number of calls. The handle is returned before any frame has run, which lets callers chain
  // settings onto it.
  Tween Track(float from, float to, float duration) {
    return engine::TweenValue(*owner_, from, to, duration, [this](float v) {
      value_ = v;
      seen_.push_back(v);
    });
  }
};

TEST(EaseCurves, StartAtZeroEndAtOneAndOvershootWhereExpected) {
  for (Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack, Ease::OutElastic}) {
    // Both ends are compared exactly, so a formula that leaves a rounding error at 0 or 1 fails
    // here.
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
  }
  float elasticMax = 0.0f, backMin = 0.0f;
  // Samples only the inside of the curve, 0.01 to 0.99. The maximum has to pass 1 and the minimum
  // has to drop below 0 to show an overshoot.
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    elasticMax = std::max(elasticMax, engine::Evaluate(Ease::OutElastic, t));
    backMin = std::min(backMin, engine::Evaluate(Ease::InBack, t));
  }
  EXPECT_GT(elasticMax, 1.05f);
  EXPECT_LT(backMin, -0.05f);
  Ease parsed = Ease::Linear;
  EXPECT_TRUE(engine::ParseEase("OutElastic", parsed));
  EXPECT_EQ(parsed, Ease::OutElastic);
  // An unknown name is reported through the return value.
  EXPECT_FALSE(engine::ParseEase("Bouncy", parsed));
}

struct ClockCase {
  const char* what;
  // googletest finds this by argument-dependent lookup. Without it, a failing case would be
  // printed as raw bytes.
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }
  float timeScale;
  bool unscaled;
};

class ElasticTween : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ElasticTween, OvershootsAndSettlesAtItsEndValueOnTime) {
  // With a scale of 0 or 0.25, the unscaled cases must still finish in the same 20 steps as the
  // scaled case at 1.
  engine::Time::SetTimeScale(GetParam().timeScale);
  bool completed = false;
  Tween tween = Track(0.0f, 100.0f, 1.0f).SetEase(Ease::OutElastic).SetUnscaledTime(GetParam().unscaled);
  tween.OnComplete([&] { completed = true; });

  // 19 steps are 0.95 s, one frame short of the end, so the next single step has to deliver the
  // end value and complete.
  Step(19, kStep);
  EXPECT_TRUE(tween.IsActive()) << GetParam().what;
  EXPECT_FALSE(completed);
  EXPECT_NE(value_, 100.0f);
  Step(1, kStep);
  EXPECT_EQ(value_, 100.0f) << GetParam().what;
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tween.IsActive());
  // The range is 0 to 100, so a peak above 105 means the curve's overshoot reaches the callback
  // without being clamped to the end value.
  EXPECT_GT(*std::max_element(seen_.begin(), seen_.end()), 105.0f) << "overshoot";
  Step(5, kStep);
  EXPECT_EQ(value_, 100.0f);
  // One call per frame up to the end: 20 in all. The five extra frames add none, and neither does
  // creating the tween.
  EXPECT_EQ(seen_.size(), 20u);
}

// CaseName turns "scaled time" into ScaledTime. The descriptions must stay distinct once spaces
// and punctuation are dropped, because googletest requires unique case names.
INSTANTIATE_TEST_SUITE_P(Clocks, ElasticTween,
                         ::testing::Values(ClockCase{"scaled time", 1.0f, false},
                                           ClockCase{"unscaled while paused", 0.0f, true},
                                           ClockCase{"unscaled in slow motion", 0.25f, true}),
                         CaseName());

TEST_F(TweenTest, ScaledTweenStandsStillWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0.0f);
  Tween tween = Track(0.0f, 1.0f, 1.0f);
  // Two seconds of frames, twice the tween's length, pass at scale 0. The callback still runs and
  // delivers the start value, which is why value_ is 0 and not -1.
  Step(40, kStep);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(value_, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  // A full second is needed after resuming, since the paused frames did not count.
  Step(20, kStep);
  EXPECT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIs) {
  bool completed = false;
  Tween tween = Track(0.0f, 10.0f, 1.0f).OnComplete([&] { completed = true; });
  // 0.5 s of 1 s, so halfway from 0 to 10.
  Step(10, kStep);
  EXPECT_NEAR(value_, 5.0f, 1e-4f);
  tween.Kill();
  const float stopped = value_;
  Step(30, kStep);
  EXPECT_EQ(value_, stopped);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  tween.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(value_, stopped);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  bool completed = false;
  Tween tween = Track(0.0f, 10.0f, 1.0f).OnComplete([&] { completed = true; });
  // Only 0.1 s has passed. Kill(true) must then deliver 10 and call the completion handler itself,
  // as no further frame runs before the checks.
  Step(2, kStep);
  tween.Kill(true);
  EXPECT_EQ(value_, 10.0f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, TweenCanKillItselfFromItsOwnStep) {
  // Declared ahead of the tween so that the callback can refer to it. The handle is filled in by
  // the time the first step runs the callback.
  Tween self;
  int steps = 0;
  self = engine::TweenValue(*owner_, 0.0f, 1.0f, 1.0f, [&](float) {
    ++steps;
    self.Kill();
  });
  // Of five frames only the first may call back, so a kill from inside the update has to hold from
  // then on.
  Step(5, kStep);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, TweenEndsWithItsOwner) {
  // Looping without end leaves the owner's destruction as the only thing that can stop this tween.
  Tween tween = Track(0.0f, 10.0f, 1.0f).SetLoops(-1);
  Step(4, kStep);
  const std::size_t steps = seen_.size();
  engine::Destroy(owner_);
  Step(10, kStep);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(seen_.size(), steps);
  EXPECT_EQ(runtime_.System<engine::TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartThenTheTweenRunsItsFullLength) {
  Tween tween = Track(0.0f, 10.0f, 1.0f).SetDelay(0.5f);
  // 0.45 s, still inside the 0.5 s delay: the callback is not called at all, not even with the
  // start value.
  Step(9, kStep);
  EXPECT_TRUE(seen_.empty());
  // 20 steps in total are 1.0 s, of which 0.5 s belong to the tween, hence 5.
  Step(11, kStep);
  EXPECT_NEAR(value_, 5.0f, 1e-4f);
  Step(10, kStep);
  EXPECT_EQ(value_, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
  const char* what;
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.what; }
  // -1 repeats without end; a positive number counts plays. In ping-pong each direction is one
  // play, so two plays end back at the start.
  int loops;
  engine::LoopType type;
  int steps;  // of 0.05 s on a 1 s tween from 0 to 10
  float value;
  bool active;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, RestartAndPingPongRepeatAsAsked) {
  const LoopCase& c = GetParam();
  Tween tween = Track(0.0f, 10.0f, 1.0f).SetLoops(c.loops, c.type);
  Step(c.steps, kStep);
  EXPECT_NEAR(value_, c.value, 1e-3f) << c.what;
  EXPECT_EQ(tween.IsActive(), c.active) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Loops,
    ::testing::Values(LoopCase{"restart, into the second play", -1, engine::LoopType::Restart, 25, 2.5f, true},
                      LoopCase{"restart, many plays later", -1, engine::LoopType::Restart, 205, 2.5f, true},
                      LoopCase{"ping-pong, on the way back", -1, engine::LoopType::PingPong, 30, 5.0f, true},
                      LoopCase{"ping-pong, back at the start", -1, engine::LoopType::PingPong, 40, 0.0f, true},
                      LoopCase{"two ping-pong plays end at the start", 2, engine::LoopType::PingPong, 45, 0.0f, false},
                      LoopCase{"three restarts end at the end", 3, engine::LoopType::Restart, 70, 10.0f, false}),
    CaseName());

TEST_F(TweenTest, PositionTweenStartsFromWhereTheObjectIsAfterItsDelay) {
  engine::TweenPosition(owner_->transform(), engine::Vector3(10.0f, 0.0f, 0.0f), 1.0f).SetDelay(0.25f);
  owner_->transform().SetPosition(engine::Vector3(0.0f, 4.0f, 0.0f));  // moved before the tween starts
  // 0.75 s less the 0.25 s delay is half the tween: halfway from (0, 4, 0) to (10, 0, 0) is (5, 2,
  // 0). The y of 2 shows that the start was read after the move.
  Step(15, kStep);
  EXPECT_NEAR(owner_->transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(owner_->transform().position().y, 2.0f, 1e-4f);
  Step(10, kStep);
  EXPECT_EQ(owner_->transform().position(), engine::Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, TweenAnimationRunsFromItsFieldsAndRejectsUnknownNames) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect = MakeRect("Panel", canvas->gameObject());
  auto* slide = rect->gameObject().AddComponent<engine::TweenAnimation>();
  // The fields are set after AddComponent but before the first frame, so the component has to read
  // them later than its creation.
  slide->useFrom = true;
  slide->from = engine::Vector3(0.0f, 100.0f, 0.0f);
  slide->ease = "OutElastic";
  slide->unscaledTime = true;
  // The game is paused, so the slide can only finish because unscaledTime is set.
  engine::Time::SetTimeScale(0.0f);
  Step(1, kStep);
  EXPECT_TRUE(slide->tween().IsActive());
  Step(20, kStep);
  // The panel ends at the position MakeRect gave it; `from` only moves the start.
  EXPECT_EQ(rect->anchoredPosition, engine::Vector2(0.0f));

  auto* broken = rect->gameObject().AddComponent<engine::TweenAnimation>();
  // A bad name leaves the component without an active tween and logs the object's full path.
  broken->ease = "Wobbly";
  Step(1, kStep);
  EXPECT_FALSE(broken->tween().IsActive());
  EXPECT_TRUE(log_.Contains("TweenAnimation on 'Canvas/Panel': unknown ease 'Wobbly'"));
}

}  // namespace
}  // namespace uitest
