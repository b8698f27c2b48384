/*
 * Checks the order in which an event calls its handlers and what happens when the list changes
 * while it is being raised. A handler stays subscribed as long as its Subscription lives, which is
 * why the tests keep subscriptions in locals, vectors or optionals that handlers can reset.
 * Removals take effect within the running pass, additions wait until the outermost raise is over,
 * and the handler count afterwards shows that nothing was left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

// Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for
// an overlapping copy (-Wrestrict).
std::string Label(const char* handler, int n, const std::string& s) {
  return std::string(handler).append(std::to_string(n)).append(s);
}

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheirArguments) {
  Event<int, const std::string&> e;
  std::vector<std::string> seen;
  auto a = e.Subscribe([&](int n, const std::string& s) { seen.push_back(Label("a", n, s)); });
  auto b = e.Subscribe([&](int n, const std::string& s) { seen.push_back(Label("b", n, s)); });
  e.Raise(1, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(EventTest, DestroyedSubscriptionUnsubscribes) {
  Event<> e;
  int calls = 0;
  {
    auto s = e.Subscribe([&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, HandlerMayUnsubscribeAnotherDuringRaise) {
  Event<> e;
  int secondCalls = 0;
  std::optional<Subscription> second;
  // Subscribed first, so it runs first and removes the second handler before its turn, even in the
  // same pass.
  auto first = e.Subscribe([&] { second.reset(); });
  second = e.Subscribe([&] { ++secondCalls; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(secondCalls, 0);
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
  Event<> e;
  int lateCalls = 0;
  std::vector<Subscription> late;
  // Each raise adds one more handler. After two raises only the one added in the first has run,
  // hence a count of 1. The vector keeps the subscriptions alive after the handler returns.
  auto first = e.Subscribe([&] { late.push_back(e.Subscribe([&] { ++lateCalls; })); });
  e.Raise();
  EXPECT_EQ(lateCalls, 0);
  e.Raise();
  EXPECT_EQ(lateCalls, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    Event<> e;
    s = e.Subscribe([] {});
  }
  s.Cancel();
  EXPECT_FALSE(s.Active());
}

TEST(EventTest, NestedRaiseKeepsTheOuterPassIntact) {
  Event<int> e;
  std::vector<int> seen;
  auto a = e.Subscribe([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) e.Raise(1);
  });
  std::optional<Subscription> b;
  b = e.Subscribe([&](int depth) {
    seen.push_back(10 + depth);
    if (depth == 1) b.reset();
  });
  e.Raise(0);
  // The outer pass records 0, then the nested one records 1 and 11, where b removes itself. Back
  // in the outer pass b is gone, so 10 is missing.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndStillFinishItsCall) {
  Event<> e;
  std::vector<std::string> seen;
  std::optional<Subscription> self;
  auto tag = std::make_shared<std::string>("self");
  self = e.Subscribe([&, tag] {
    self.reset();
    // The handler's captures must outlive its own unsubscription.
    seen.push_back(*tag);
  });
  auto after = e.Subscribe([&] { seen.push_back("after"); });
  // Leaves the handler's own copy as the last owner. If unsubscribing destroyed the running
  // handler, the string it reads next would be gone.
  tag.reset();
  e.Raise();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "after", "after"}));
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, HandlerAddedDuringRaiseJoinsAfterTheOutermostRaise) {
  Event<int> e;
  std::vector<int> lateDepths;
  std::vector<Subscription> late;
  auto a = e.Subscribe([&](int depth) {
    if (depth == 0) {
      late.push_back(e.Subscribe([&](int d) { lateDepths.push_back(d); }));
      // The new handler was added during the outer raise, so this nested one must pass it by as
      // well.
      e.Raise(1);
    }
  });
  e.Raise(0);
  EXPECT_TRUE(lateDepths.empty());
  // Though it has not run yet, the added handler counts as subscribed once the outermost raise has
  // ended.
  EXPECT_EQ(e.HandlerCount(), 2u);
  e.Raise(2);
  EXPECT_EQ(lateDepths, (std::vector<int>{2}));
}

TEST(EventTest, HandlerAddedAndRemovedInTheSameRaiseNeverRuns) {
  Event<> e;
  int lateCalls = 0;
  // The local subscription dies as the handler returns, so the new handler is removed before it
  // could join.
  auto first = e.Subscribe([&] { Subscription late = e.Subscribe([&] { ++lateCalls; }); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, HandlerMayDestroyTheEventItRuns) {
  auto e = std::make_unique<Event<>>();
  std::vector<std::string> seen;
  auto first = e->Subscribe([&] {
    seen.push_back("first");
    // Destroys the event while its own Raise is still running, so that pass must not depend on the
    // event object any more.
    e.reset();
  });
  auto second = e->Subscribe([&] { seen.push_back("second"); });
  e->Raise();
  // The pass goes on over the handlers it started with.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  // Losing the event does not make a subscription inactive; cancelling does, and that must work
  // without the event.
  EXPECT_TRUE(first.Active());
  first.Cancel();
  second.Cancel();
}

TEST(EventTest, ThrowingHandlerLeavesTheEventWorking) {
  Event<> e;
  int lateCalls = 0;
  std::vector<Subscription> late;
  std::optional<Subscription> thrower;
  // Adds a handler, removes itself and then throws, so Raise is left by an exception with both
  // changes outstanding.
  thrower = e.Subscribe([&] {
    late.push_back(e.Subscribe([&] { ++lateCalls; }));
    thrower.reset();
    throw std::runtime_error("broken handler");
  });
  EXPECT_THROW(e.Raise(), std::runtime_error);
  // Does not throw, since the thrower is gone, and runs the added handler once.
  e.Raise();
  EXPECT_EQ(lateCalls, 1);
  EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, ClearDuringRaiseSkipsTheRestAndDropsAll) {
  Event<> e;
  int laterCalls = 0;
  // Both subscriptions are still held when the event is cleared, so their later destruction must
  // cope with handlers already dropped.
  auto first = e.Subscribe([&] { e.Clear(); });
  auto later = e.Subscribe([&] { ++laterCalls; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(e.HandlerCount(), 0u);
}

}  // namespace
