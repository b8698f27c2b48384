#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/CoreCommands.h"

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

long ResidentKiB() {
  const std::string line = Console::Execute("mem");
  long kib = -1;
  char unit[8] = {};
  EXPECT_EQ(std::sscanf(line.c_str(), "rss %ld %7s", &kib, unit), 2) << line;
  EXPECT_STREQ(unit, "KiB") << line;
  return kib;
}

TEST(ConsoleTest, MemReportsResidentMemoryThatFollowsTouchedPages) {
  engine::RegisterCoreCommands();
  const long before = ResidentKiB();
  EXPECT_GT(before, 0);
  // Pages count as resident once written, so 64 MiB of ones must show.
  std::vector<char> block(64u << 20, 1);
  const long after = ResidentKiB();
  EXPECT_GE(after - before, 48L << 10) << before << " -> " << after;
  EXPECT_EQ(block[block.size() / 2], 1);
}

}  // namespace
