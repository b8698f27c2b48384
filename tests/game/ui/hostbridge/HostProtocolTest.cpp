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

TEST(HostLineReader, CrLfEndingsAreStrippedLikeLineFeeds) {
  HostLineReader reader;
  std::vector<std::string> lines;
  reader.Feed("call\tUtil\tGetAndroidMsg\tok\r\ninvoke\tsplit\r", lines);
  reader.Feed("\nbare\rinside\n\r\n", lines);
  ASSERT_EQ(lines, (std::vector<std::string>{"call\tUtil\tGetAndroidMsg\tok", "invoke\tsplit", "bare\rinside", ""}));
  std::string error;
  const std::optional<HostCall> call = DecodeCall(lines[0], error);
  ASSERT_TRUE(call) << error;
  EXPECT_EQ(call->text, "ok");
  EXPECT_EQ(DecodeInvoke(lines[1], error), "split");

  // The CR does not count against the limit; one more byte still does.
  reader.Feed(std::string(kMaxLineBytes, 'a') + "\r\n", lines);
  reader.Feed(std::string(kMaxLineBytes + 1, 'b') + "\r\n", lines);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.back(), std::string(kMaxLineBytes, 'a'));
  EXPECT_EQ(reader.TakeDroppedCount(), 1);
}

}  // namespace
