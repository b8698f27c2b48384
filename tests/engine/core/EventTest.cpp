#include <gtest/gtest.h>

#include <optional>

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
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11}));
}

}  // namespace
