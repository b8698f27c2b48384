#include <gtest/gtest.h>

#include "engine/platform/HostChannelProtocol.h"

namespace {

using namespace engine;
using namespace engine::host_protocol;

TEST(HostProtocol, TextsWithSeparatorsSurviveTheRoundTrip) {
  const std::string text = "a\tb\nc\\d\re|f";
  std::string error;
  const std::string line = EncodeInvoke(text);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one message is one line";
  EXPECT_EQ(DecodeInvoke(line.substr(0, line.size() - 1), error), text);

  const HostCall call{"Util", "GetAndroidMsg", text};
  const std::string callLine = EncodeCall(call);
  const std::optional<HostCall> back = DecodeCall(callLine.substr(0, callLine.size() - 1), error);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->object, "Util");
  EXPECT_EQ(back->method, "GetAndroidMsg");
  EXPECT_EQ(back->text, text);
}

TEST(HostProtocol, MalformedCallLinesAreRefused) {
  const char* lines[] = {
      "",
      "call",
      "call\tUtil\tGetAndroidMsg",                // no text field
      "call\tUtil\tGetAndroidMsg\tx\textra",      // a field too many
      "invoke\tRewardaddcoin",                    // the game's own kind of line
      "CALL\tUtil\tGetAndroidMsg\tx",             // the verb is exact
      "call\tUtil/Child\tGetAndroidMsg\tx",       // a path, not an object name
      "call\tUtil\tGet Android\tx",               // not a plain method name
      "call\t\tGetAndroidMsg\tx",                 // empty object
      "call\tUtil\tGetAndroidMsg\tbad\\qescape",  // unknown escape
      "call\tUtil\tGetAndroidMsg\tcut off\\",     // escape cut off
  };
  for (const char* line : lines) {
    std::string error;
    EXPECT_FALSE(DecodeCall(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(HostLineReader, JoinsPiecesAndDropsOverlongLinesWhole) {
  HostLineReader reader;
  std::vector<std::string> lines;
  reader.Feed("first\nsec", lines);
  reader.Feed("ond\n", lines);
  // An overlong line arriving in pieces: none of its pieces is a line.
  const std::string big(kMaxLineBytes, 'x');
  reader.Feed(big, lines);
  reader.Feed("yyy", lines);
  reader.Feed("zzz\nthird\n", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(reader.TakeDroppedCount(), 1);
  EXPECT_EQ(reader.TakeDroppedCount(), 0);

  lines.clear();
  reader.Feed(std::string(kMaxLineBytes, 'a') + "\n", lines);
  EXPECT_EQ(lines.size(), 1u) << "a line of exactly the limit is kept";
}

}  // namespace
