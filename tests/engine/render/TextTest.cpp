/*
 * Tests the path from bytes to placed glyphs: UTF-8 decoding, rich text parsing, the font atlas
 * and the line layout. The layout tests share a fixture that loads the font map and pushes a
 * string through the whole chain. The last tests give an atlas missing or damaged font files and
 * expect a logged refusal, or at least no crash.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RichText.h"

using engine::Color;

namespace {

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(engine::DecodeUtf8("Привет 你好 こんにちは"), U"Привет 你好 こんにちは");
  EXPECT_EQ(engine::DecodeUtf8("a\xC3"), U"a\uFFFD");          // cut short
  // Two replacements here, one per byte, but a single one for the three-byte surrogate below; the
  // test pins both counts.
  EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD");    // surrogate
  // 0xFF can never begin a sequence, and decoding must resume at the very next byte so that the z
  // survives.
  EXPECT_EQ(engine::DecodeUtf8("\xFFz"), U"\uFFFDz");
}

class LayoutTest : public ::testing::Test {
protected:
  LayoutTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    loaded_ = atlas_.LoadFontMap("fonts/fonts");
  }
  // Parses the markup into runs, flattens them into coloured characters and lays those out. Calls
  // within a test share one atlas, so glyphs made by an earlier call are still there for the next.
  engine::TextLayoutResult Lay(const char* text, engine::TextLayoutOptions options) {
    std::vector<engine::TextRun> runs;
    engine::ParseRichText(text, Color(1.0f), runs);
    std::vector<engine::ColoredChar> chars;
    engine::AppendRuns(runs, Color(1.0f), chars);
    engine::TextLayoutResult out;
    engine::LayoutText(atlas_, chars, options, out);
    return out;
  }
  engine::FontAtlas atlas_;
  // Kept for the tests to assert on, because a fatal assertion cannot be used in a constructor.
  bool loaded_ = false;
};

TEST_F(LayoutTest, FontMapCoversEveryScriptTheGameShows) {
  ASSERT_TRUE(loaded_);
  // Latin, Cyrillic, Chinese and Japanese all get real glyphs.
  for (char32_t c : {U'A', U'Ж', U'你', U'こ', U'ç', U'ß'}) {
    // A box with positive width shows that the character has something to draw.
    EXPECT_GT(atlas_.Get("", c).boxMax.x, atlas_.Get("", c).boxMin.x) << static_cast<int>(c);
  }
}

TEST_F(LayoutTest, GlyphsAreMadeOnlyForTheCharactersDrawn) {
  ASSERT_TRUE(loaded_);
  Lay("你好你好", {});
  // Four characters but only two distinct ones; the later string adds two more, giving 4.
  EXPECT_EQ(atlas_.glyphCount(), 2u);
  const std::uint64_t version = atlas_.version();
  Lay("你好", {});
  EXPECT_EQ(atlas_.version(), version);  // nothing new to upload
  Lay("你好世界", {});
  EXPECT_EQ(atlas_.glyphCount(), 4u);
  EXPECT_GT(atlas_.version(), version);
}

TEST_F(LayoutTest, NewlinesAndWrappingMakeLines) {
  ASSERT_TRUE(loaded_);
  engine::TextLayoutOptions options;
  options.pixelSize = 20.0f;
  EXPECT_EQ(Lay("one\ntwo", options).lines, 2);
  const engine::TextLayoutResult single = Lay("alpha beta gamma", options);
  EXPECT_EQ(single.lines, 1);
  // Sixty per cent of the one-line width cannot hold all three words, but leaves room to fit them
  // on two lines.
  options.maxWidth = single.size.x * 0.6f;
  const engine::TextLayoutResult wrapped = Lay("alpha beta gamma", options);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.size.x, options.maxWidth + 1e-3f);
  // CJK text breaks between characters, with no spaces to help.
  options.maxWidth = 3.5f * 20.0f;
  // The limit is 70 and a character takes about 20, so roughly three fit on a line and twelve need
  // about four. Asking for at least three leaves some slack.
  EXPECT_GE(Lay("我们一起去城市里面看看吧", options).lines, 3);
}

TEST_F(LayoutTest, AlignmentPlacesLinesInTheBox) {
  ASSERT_TRUE(loaded_);
  engine::TextLayoutOptions options;
  options.pixelSize = 20.0f;
  options.box = {400.0f, 100.0f};
  options.align = engine::TextAlign::Right;
  const engine::TextLayoutResult right = Lay("x", options);
  ASSERT_EQ(right.quads.size(), 1u);
  // A 20-pixel letter set against the right edge of a 400-wide box lies between 380 and 400; the
  // extra half is tolerance.
  EXPECT_GT(right.quads[0].min.x, 380.0f);
  EXPECT_LE(right.quads[0].max.x, 400.5f);
  options.align = engine::TextAlign::Center;
  options.verticalAlign = engine::TextVerticalAlign::Lower;
  const engine::TextLayoutResult low = Lay("x", options);
  EXPECT_NEAR((low.quads[0].min.x + low.quads[0].max.x) * 0.5f, 200.0f, 3.0f);
  // Here y falls from 0 at the top of the box to -100 at its bottom, so a letter on the lowest
  // line lies in the last 20.
  EXPECT_LT(low.quads[0].min.y, -80.0f);
  EXPECT_GE(low.quads[0].min.y, -100.5f);
}

TEST_F(LayoutTest, RichTextColoursReachTheQuads) {
  ASSERT_TRUE(loaded_);
  const engine::TextLayoutResult r = Lay("a<color=#00ff00>b</color>", {});
  // Only the two letters make quads; the characters of the tag make none.
  ASSERT_EQ(r.quads.size(), 2u);
  EXPECT_EQ(r.quads[0].color, Color(1.0f));
  EXPECT_EQ(r.quads[1].color, Color(0, 1, 0, 1));
}

TEST(FontMapTest, MissingFontFileIsReportedNotFatal) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  engine::FontAtlas atlas;
  EXPECT_FALSE(atlas.AddFont("Nope", "/nonexistent/font.ttf"));
  EXPECT_TRUE(log.Contains("font 'Nope': cannot read /nonexistent/font.ttf"));
  // No font at all: blank glyphs, no crash.
  EXPECT_EQ(atlas.Get("", U'A').advance, 0.0f);
}

// A font cut short (a broken install, a half-copied file) is refused by
// name; reading its tables must never run off the end of the file.
TEST(FontMapTest, DamagedFontFileIsReportedNotFatal) {
  engine::Log::SetEchoToStderr(false);
  const std::string realFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(realFont, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A font that could not be opened leaves an empty string and stops the test here. More than 4000
  // bytes also puts the halfway cut beyond the 2000-byte one, so the cases stay distinct.
  ASSERT_GT(whole.size(), 4000u);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "not a font at all"},
      {"header only", whole.substr(0, 64)},
      {"cut in its tables", whole.substr(0, 2000)},
      {"cut in its glyphs", whole.substr(0, whole.size() / 2)},
  };
  const auto file = std::filesystem::temp_directory_path() / "herocity_damaged_font.ttf";
  for (const auto& [what, bytes] : cases) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // AddFont opens the file. Truncating keeps a longer earlier case from leaving its tail behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    engine::LogCapture log;
    engine::FontAtlas atlas;
    if (atlas.AddFont("Damaged", file.string())) {
      // A cut that leaves the tables whole may load; its glyphs still must not crash.
      for (char32_t c : {U'A', U'g', U'я', U'W'}) (void)atlas.Get("Damaged", c);
    } else {
      EXPECT_TRUE(log.Contains("font 'Damaged': " + file.string() + " is not a font")) << what;
    }
  }
  std::filesystem::remove(file);
}

}  // namespace
