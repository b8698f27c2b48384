/*
 * Runs console commands as lines of text and compares the replies word for word. A command is
 * registered under a name with a handler that takes the arguments and returns the reply; bad input
 * comes back as one line starting with "error: ". Registration goes through static functions, not
 * an object a test owns, and the core commands are registered anew for each bounds test, so
 * repeating it must work.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/CoreCommands.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::Console;
using engine::ConsoleArgs;

TEST(ConsoleTest, LongestRegisteredPrefixWins) {
  Console::Register("probe", "", [](const ConsoleArgs& a) { return "probe " + std::to_string(a.size()); });
  // Matched by the shorter name, "probe deep 7" would have two arguments and answer "probe 2"
  // instead of "deep 7".
  Console::Register("probe deep", "N", [](const ConsoleArgs& a) { return "deep " + a.Word(0, "N"); });
  EXPECT_EQ(Console::Execute("probe x y"), "probe 2");
  EXPECT_EQ(Console::Execute("probe deep 7"), "deep 7");
}

TEST(ConsoleTest, UnknownCommandAndBadArgumentsGiveOneErrorLine) {
  Console::Register("twice", "N", [](const ConsoleArgs& a) {
    // The count is checked before the value: "twice" alone gets the usage line, while "twice many"
    // passes here and fails in Int.
    a.Expect(1, "twice N");
    return std::to_string(2 * a.Int(0, "N"));
  });
  EXPECT_EQ(Console::Execute("twice 21"), "42");
  EXPECT_EQ(Console::Execute("frobnicate"), "error: unknown command 'frobnicate' (try 'help')");
  EXPECT_EQ(Console::Execute("twice many"), "error: twice: N must be an integer, not 'many'");
  EXPECT_EQ(Console::Execute("twice"), "error: twice: usage: twice N");
  EXPECT_EQ(Console::Execute("   "), "error: empty command");
}

// Scripts decide their exit status from this, not from the text: a command
// may well print a line that starts with "error: ".
TEST(ConsoleTest, RunTellsAFailureFromASuccess) {
  Console::Register("echo", "TEXT", [](const ConsoleArgs& a) { return a.rest; });
  Console::Register("half", "N", [](const ConsoleArgs& a) {
    a.Expect(1, "half N");
    return std::to_string(a.Int(0, "N") / 2);
  });
  // The reply starts with "error: ", yet the run counts as a success because the handler returned
  // normally.
  EXPECT_FALSE(Console::Run("echo error: not really").failed);
  EXPECT_FALSE(Console::Run("half 8").failed);
  EXPECT_TRUE(Console::Run("half eight").failed);
  EXPECT_TRUE(Console::Run("half").failed);
  EXPECT_TRUE(Console::Run("nosuchcommand").failed);
  EXPECT_TRUE(Console::Run("").failed);
}

TEST(ConsoleTest, RestKeepsTheTextAsTyped) {
  Console::Register("say", "TEXT", [](const ConsoleArgs& a) { return a.rest; });
  // Blanks before the first word and after the last are dropped; the three between the words stay.
  EXPECT_EQ(Console::Execute("say  Quest   completed "), "Quest   completed");
}

// Reads the resident size out of the "mem" reply. It returns a value, so it can use only EXPECT
// checks; an unreadable reply leaves -1, which the caller's check for a positive size then
// catches.
long ResidentKiB() {
  const std::string line = Console::Execute("mem");
  long kib = -1;
  char unit[8] = {};
  // The width 7 leaves room for the terminator in the 8-byte buffer.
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
  // 48 << 10 KiB is 48 MiB, so 16 of the 64 MiB may be missing, for instance because other pages
  // were given back meanwhile.
  EXPECT_GE(after - before, 48L << 10) << before << " -> " << after;
  // Reading the block after the measurement keeps it in use until then, so the writes cannot be
  // optimised away.
  EXPECT_EQ(block[block.size() / 2], 1);
}

// Arguments that would hang a scripted run or flood it are refused with
// one error line; the bounds themselves are accepted.
struct CommandCase {
  const char* line;
  const char* reply;
};

// Googletest finds this by argument lookup and prints the command line for a failed case instead
// of the struct's raw bytes. It has to stay in the namespace of CommandCase.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.line; }

class CoreCommandBounds : public coretest::RuntimeTest, public ::testing::WithParamInterface<CommandCase> {
protected:
  CoreCommandBounds() {
    engine::RegisterCoreCommands();
    // The step limit in the replies depends on this rate: 24 * 3600 s at 60 frames a second are
    // 5184000 frames.
    runtime_.SetFrameSeconds(1.0 / 60.0);
  }
};

TEST_P(CoreCommandBounds, ReplyAsExpected) { EXPECT_EQ(Console::Execute(GetParam().line), GetParam().reply); }

// The refused values lie far beyond a limit or just past it: 5184001 is one frame too many, and
// 2147483647 is the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreCommandBounds,
    ::testing::Values(
        CommandCase{"timescale 1e30", "error: timescale: V must be between 0 and 100, not '1e30'"},
        CommandCase{"timescale 100000", "error: timescale: V must be between 0 and 100, not '100000'"},
        CommandCase{"timescale -1", "error: timescale: V must be between 0 and 100, not '-1'"},
        CommandCase{"timescale 100", "timescale 100.000"}, CommandCase{"timescale 0", "timescale 0.000"},
        CommandCase{"step 2147483647",
                    "error: step: N must be at most 5184000 (a day of game time at 0.017 s a frame), not 2147483647"},
        CommandCase{"step 5184001",
                    "error: step: N must be at most 5184000 (a day of game time at 0.017 s a frame), not 5184001"},
        CommandCase{"step -1", "error: step: N must not be negative"},
        CommandCase{"step 3", "stepped 3 frames to frame 3"}));

// The fastest clock still lets a step finish: the scale is capped for code
// too, and the frame's fixed steps stay bounded.
TEST_F(CoreCommandBounds, StepsFinishAtTheHighestTimeScale) {
  engine::Time::SetTimeScale(1e30f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), engine::Time::kMaxTimeScale);
  EXPECT_EQ(Console::Execute("step 3"), "stepped 3 frames to frame 3");
  // Three frames of 1/60 s at the capped scale of 100 make 5 s of game time, so the cap holds and
  // no frame's time is cut short.
  EXPECT_NEAR(engine::Time::time(), 3.0 * 100.0 / 60.0, 1e-3);
}

}  // namespace
