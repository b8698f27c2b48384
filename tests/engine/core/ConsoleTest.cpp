#include <gtest/gtest.h>

#include "engine/core/Console.h"

namespace {

using engine::Console;
using engine::ConsoleArgs;

TEST(ConsoleTest, LongestRegisteredPrefixWins) {
  Console::Register("probe", "", [](const ConsoleArgs& a) { return "probe " + std::to_string(a.size()); });
  Console::Register("probe deep", "N", [](const ConsoleArgs& a) { return "deep " + a.Word(0, "N"); });
  EXPECT_EQ(Console::Execute("probe x y"), "probe 2");
  EXPECT_EQ(Console::Execute("probe deep 7"), "deep 7");
}

TEST(ConsoleTest, UnknownCommandAndBadArgumentsGiveOneErrorLine) {
  Console::Register("twice", "N", [](const ConsoleArgs& a) {
    a.Expect(1, "twice N");
    return std::to_string(2 * a.Int(0, "N"));
  });
  EXPECT_EQ(Console::Execute("twice 21"), "42");
  EXPECT_EQ(Console::Execute("frobnicate"), "error: unknown command 'frobnicate' (try 'help')");
  EXPECT_EQ(Console::Execute("twice many"), "error: twice: N must be an integer, not 'many'");
  EXPECT_EQ(Console::Execute("twice"), "error: twice: usage: twice N");
  EXPECT_EQ(Console::Execute("   "), "error: empty command");
}

TEST(ConsoleTest, RestKeepsTheTextAsTyped) {
  Console::Register("say", "TEXT", [](const ConsoleArgs& a) { return a.rest; });
  EXPECT_EQ(Console::Execute("say  Quest   completed "), "Quest   completed");
}

}  // namespace
