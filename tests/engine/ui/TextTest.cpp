/*
 * Checks how colour tags in a label turn into coloured runs, and how its length and height follow
 * from what is shown. ParseRichText is run on its own against a table of strings; then a Text
 * component is checked for its source string, runs, character count and line wrapping. Counts are
 * in code points and leave out the tags that were understood.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextRun;

const Color kWhite(1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

struct RichCase {
  const char* what;
  friend void PrintTo(const RichCase& c, std::ostream* os) { *os << c.what; }
  const char* text;
  std::vector<TextRun> runs;
  // Code points left once the understood tags are gone, not bytes.
  int visible;
};

class RichTextParsing : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParsing, ResolvesColourTagsAndCountsOnlyShownCharacters) {
  const RichCase& c = GetParam();
  std::vector<TextRun> runs;
  engine::ParseRichText(c.text, kWhite, runs);
  EXPECT_EQ(runs, c.runs) << c.text;
  int visible = 0;
  for (const TextRun& run : runs) visible += engine::CountCodePoints(run.text);
  EXPECT_EQ(visible, c.visible) << c.text;
}

// A closing tag returns to the colour around it, so c in the nested case is red again and d is
// white. Hex alpha 80 is 128 / 255. A tag with an unknown colour stays in the text along with its
// closing tag, all in one run: 12 + 1 + 8 = 21. The Cyrillic line counts 7 + 3 = 10 though it
// takes 19 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        RichCase{"plain text", "plain", {{"plain", kWhite}}, 5},
        RichCase{"one colour tag", "UI <color=#FF0000>Gallery</color>", {{"UI ", kWhite}, {"Gallery", kRed}}, 10},
        RichCase{"quoted colour name", "<color=\"black\">1.Bob</color>", {{"1.Bob", kBlack}}, 5},
        RichCase{"nested tags",
                 "<color=red>a<color=blue>b</color>c</color>d",
                 {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kWhite}},
                 4},
        RichCase{"hex with alpha", "<color=#0000FF80>x</color>", {{"x", Color(0.0f, 0.0f, 1.0f, 128.0f / 255.0f)}}, 1},
        RichCase{"tag names in capitals", "<COLOR=Red>loud</COLOR>", {{"loud", kRed}}, 4},
        RichCase{"unclosed tag", "<color=red>unclosed", {{"unclosed", kRed}}, 8},
        // Not colour tags: shown as written.
        RichCase{"unknown colour", "<color=nope>x</color>", {{"<color=nope>x</color>", kWhite}}, 21},
        RichCase{"stray brackets", "a < b </color>", {{"a < b </color>", kWhite}}, 14},
        RichCase{"short hex", "<color=#12345>x", {{"<color=#12345>x", kWhite}}, 15},
        RichCase{"cyrillic", "Привет <color=red>мир</color>", {{"Привет ", kWhite}, {"мир", kRed}}, 10},
        RichCase{"empty", "", {}, 0}),
    CaseName());

TEST_F(UiTest, TextKeepsItsTagsButShowsAndCountsWithout) {
  auto* text = GameObject::Create("Label")->AddComponent<engine::Text>();
  text->color = kBlue;
  text->SetText("<color=red>7</color> kills");
  EXPECT_EQ(text->text(), "<color=red>7</color> kills");
  EXPECT_EQ(text->visibleCharacterCount(), 7);
  ASSERT_EQ(text->runs().size(), 2u);
  EXPECT_EQ(text->runs()[1].color, kBlue);

  text->color = kBlack;  // a fade recolours the untagged part
  // color is assigned directly, with no SetText() after it, so runs() has to pick up the field's
  // present value.
  EXPECT_EQ(text->runs()[1].color, kBlack);

  text->SetRichText(false);
  EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"<color=red>7</color> kills", kBlack}}));
  // With tags as plain text everything counts: 11 + 1 + 8 + 6 = 26.
  EXPECT_EQ(text->visibleCharacterCount(), 26);
}

TEST_F(UiTest, PreferredHeightCountsExplicitAndWrappedLines) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect = MakeRect("Label", canvas->gameObject(), engine::Vector2(0.5f), engine::Vector2(0.5f),
                                         engine::Vector2(0.0f), engine::Vector2(100.0f, 20.0f));
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->fontSize = 20;  // ten glyphs of 10 units per line
  text->SetText("one\ntwo");
  EXPECT_FLOAT_EQ(text->preferredHeight(), 40.0f);
  text->SetText("<color=red>abcdefghijklmno</color>");  // 15 shown glyphs
  // Ten glyphs fill the first line and five the second, so 2 * 20 = 40; counting the tags as well
  // would make 34 characters and four lines.
  EXPECT_FLOAT_EQ(text->preferredHeight(), 40.0f);
  text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
  EXPECT_FLOAT_EQ(text->preferredHeight(), 20.0f);
}

}  // namespace
}  // namespace uitest
