/*
 * Runs coroutines on a component and checks when they resume, in what order, and what ends them.
 * The sequences in Sequencer append to marks as they pass their waits, and the tests step frames
 * and read the marks. Two tests also ask the scheduler for its routine count, to tell a coroutine
 * that was removed from one that just stays silent.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::Coroutine;
using engine::GameObject;

class Sequencer : public engine::Component {
public:
  std::vector<std::string> marks;

  Coroutine Scaled(float s) {
    marks.push_back("begin");
    co_await engine::WaitForSeconds(s);
    marks.push_back("scaled");
  }
  Coroutine Realtime(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    marks.push_back("realtime");
  }
  Coroutine Frames() {
    co_await engine::NextFrame();
    // The frame number goes into both marks, so a test can tell that they fell in the same frame.
    marks.push_back("frame " + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame();
    marks.push_back("end " + std::to_string(engine::Time::frameCount()));
  }
  Coroutine Inner() {
    co_await engine::WaitForSeconds(0.1f);
    marks.push_back("inner");
  }
  Coroutine Outer() {
    co_await Inner();
    marks.push_back("outer");
  }
  Coroutine Throws() {
    // Waits first, so that the exception comes out of a later resume and not out of the
    // StartCoroutine call.
    co_await engine::NextFrame();
    throw std::runtime_error("sequence failed");
  }
  Coroutine Forever() {
    // Has no end of its own, so when the ticks stop, something outside has ended it.
    for (;;) {
      co_await engine::NextFrame();
      marks.push_back("tick");
    }
  }
};

class CoroutineTest : public RuntimeTest {
protected:
  // Initialised after the RuntimeTest base is constructed, so the object is created with the
  // fixture's runtime already there.
  Sequencer* seq = GameObject::Create("Seq")->AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, RunsToItsFirstWaitAtOnceThenWaitsScaledTime) {
  seq->StartCoroutine(seq->Scaled(1.0f));
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"begin"}));
  // 30 frames of 0.02 s are 0.6 s, short of the 1 s wait; the 25 after them bring it to 1.1 s.
  Step(30, 0.02);
  EXPECT_EQ(seq->marks.size(), 1u);
  Step(25, 0.02);
  EXPECT_EQ(seq->marks.back(), "scaled");
}

TEST_F(CoroutineTest, UnderTimeScaleZeroScaledWaitsStopAndRealtimeWaitsGoOn) {
  seq->StartCoroutine(seq->Scaled(0.5f));
  seq->StartCoroutine(seq->Realtime(0.5f));
  engine::Time::SetTimeScale(0.0f);
  // 60 * 0.02 = 1.2 s pass unscaled, well over the 0.5 s, while scaled time stands still.
  Step(60, 0.02);
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"begin", "realtime"}));
  engine::Time::SetTimeScale(1.0f);
  Step(30, 0.02);
  EXPECT_EQ(seq->marks.back(), "scaled");
}

TEST_F(CoroutineTest, NextFrameAndEndOfFrame) {
  Step();
  // Taken before the start: both marks must carry the next frame's number, so a single Step has to
  // deliver them.
  const auto started = engine::Time::frameCount();
  seq->StartCoroutine(seq->Frames());
  Step();
  ASSERT_EQ(seq->marks.size(), 2u);
  EXPECT_EQ(seq->marks[0], "frame " + std::to_string(started + 1));
  EXPECT_EQ(seq->marks[1], "end " + std::to_string(started + 1));
}

TEST_F(CoroutineTest, AwaitedCoroutineRunsNestedBeforeTheCallerGoesOn) {
  seq->StartCoroutine(seq->Outer());
  Step(10, 0.02);
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(CoroutineTest, EndsWithItsComponent) {
  seq->StartCoroutine(seq->Forever());
  Step(3);
  // Three frames give three ticks; starting it only ran it to its first wait, which leaves no
  // mark.
  EXPECT_EQ(seq->marks.size(), 3u);
  engine::Destroy(seq);
  Step(3);  // the reclaimed component is never resumed
  EXPECT_EQ(runtime_.scheduler().routineCount(), 0u);
}

TEST_F(CoroutineTest, EndsWhenItsObjectIsDeactivatedButNotWhenDisabled) {
  seq->StartCoroutine(seq->Forever());
  seq->SetEnabled(false);
  Step(2);
  EXPECT_EQ(seq->marks.size(), 2u);
  // Off and on again with no frame between: the deactivation must end the coroutine on the spot,
  // and the reactivation must not bring it back.
  seq->gameObject().SetActive(false);
  seq->gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(seq->marks.size(), 2u);
}

TEST_F(CoroutineTest, StopCoroutineEndsOnlyThatOne) {
  const auto forever = seq->StartCoroutine(seq->Forever());
  seq->StartCoroutine(seq->Scaled(0.05f));
  // Stopped before any frame, so not one "tick" may show among the marks.
  seq->StopCoroutine(forever);
  Step(5);
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"begin", "scaled"}));
}

TEST_F(CoroutineTest, ExceptionEndsTheSequenceWithAnErrorLine) {
  seq->StartCoroutine(seq->Throws());
  Step(3);
  EXPECT_TRUE(log_.Contains("sequence failed"));
  EXPECT_EQ(runtime_.scheduler().routineCount(), 0u);
}

}  // namespace
