/*
 * Checks where anchors, canvas scaling and the layout groups put rectangles, by comparing them
 * with numbers worked out by hand. Rectangles start at their lower-left corner with y pointing up,
 * so rows further down have smaller y. Anchored rectangles are computed when asked for, so the
 * tests without a group read them straight away. Children of a group get their places from
 * ui().Layout(), which has to run before they are checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// The tolerance of 0.01 covers the expected values that are thirds cut to three decimals, such as
// 573.333.
void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
  EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
  EXPECT_NEAR(expected.width, actual.width, 0.01f) << what;
  EXPECT_NEAR(expected.height, actual.height, 0.01f) << what;
}

struct AnchorCase {
  const char* what;
  // GoogleTest finds this friend through the argument's type and prints the case by its
  // description instead of its raw bytes.
  friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }
  Vector2 anchorMin, anchorMax, pivot;
  // offsetMin runs from the lower-left anchor to the lower-left corner, offsetMax from the
  // upper-right anchor to the upper-right corner. Stretched with {10, 20} and {-30, -40}, the
  // width is 1920 - 30 - 10 = 1880 and the height 1080 - 40 - 20 = 1020.
  Vector2 offsetMin, offsetMax;
  Rect atReference;  // 1920 x 1080
  Rect atSmall;      // 1280 x 720, two thirds of the reference
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, GivesTheDesignersRectangleAtBothScreenSizes) {
  const AnchorCase& c = GetParam();
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* rect = MakeRect("Widget", canvas->gameObject(), c.anchorMin, c.anchorMax);
  // Set before the offsets: the pivot is a plain field, and changing it afterwards would shift the
  // rectangle they had fixed.
  rect->pivot = c.pivot;
  rect->SetOffsetMin(c.offsetMin);
  rect->SetOffsetMax(c.offsetMax);

  ExpectRect(c.atReference, rect->screenRect(), std::string(c.what) + " at 1920x1080");
  // No frame or layout runs after the resize, so screenRect has to take in the new screen size by
  // itself.
  engine::Device::SetScreenSize(1280, 720);
  ExpectRect(c.atSmall, rect->screenRect(), std::string(c.what) + " at 1280x720");
  // The size in canvas units stays what the designer gave.
  EXPECT_NEAR(rect->size().x, c.atReference.width, 0.01f) << c.what;
}

// For the corner case, 1920 - 120 = 1800 and 1080 - 70 = 1010 give the position, and 120 - 20 =
// 100 by 70 - 20 = 50 the size. The last rectangle of a case is the one before it times two
// thirds: 1800 becomes 1200.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"centred 200x100",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {-100, -50},
                   {100, 50},
                   {860, 490, 200, 100},
                   {573.333f, 326.667f, 133.333f, 66.667f}},
        AnchorCase{"stretched with margins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {10, 20},
                   {-30, -40},
                   {10, 20, 1880, 1020},
                   {6.667f, 13.333f, 1253.333f, 680}},
        AnchorCase{"upper-right corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-120, -70},
                   {-20, -20},
                   {1800, 1010, 100, 50},
                   {1200, 673.333f, 66.667f, 33.333f}},
        AnchorCase{
            "bottom bar across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0, 1920, 120}, {0, 0, 1280, 80}}),
    CaseName());

TEST_F(UiTest, ChildOffsetsScaleWithTheirParent) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* parent =
      MakeRect("Panel", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(200.0f, 100.0f));
  parent->transform().SetLocalScale(engine::Vector3(2.0f));
  RectTransform* child =
      MakeRect("Icon", parent->gameObject(), Vector2(0.0f), Vector2(0.0f), Vector2(10.0f), Vector2(20.0f));
  // With the pivot in its lower-left corner, the icon starts exactly at its offset of 10 from the
  // panel's corner.
  child->pivot = Vector2(0.0f);

  // The centre stays at 960, 540 while the size doubles to 400 x 200, so the corner is at 760,
  // 440. The icon's offset of 10 becomes 20, which puts it at 780, 460, and its size of 20 becomes
  // 40.
  ExpectRect({760, 440, 400, 200}, parent->screenRect(), "panel scaled about its pivot");
  ExpectRect({780, 460, 40, 40}, child->screenRect(), "icon offset and size scaled too");
}

TEST_F(UiTest, CanvasScalerBlendsWidthAndHeight) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::Device::SetScreenSize(2340, 1080);  // a tall phone held sideways
  canvas->matchWidthOrHeight = 0.0f;
  EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 1920.0f, 1e-4f);
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-4f);
  canvas->matchWidthOrHeight = 0.5f;
  // Halfway is the geometric mean of the two ratios: the square root of 1.21875 x 1 is about
  // 1.104. The plain average would be 1.109, well outside the tolerance.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2340.0f / 1920.0f), 1e-4f);
}

TEST_F(UiTest, VerticalGroupStacksChildrenAndFitsScrollContent) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* view =
      MakeRect("Scroll", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(300.0f, 100.0f));
  RectTransform* content =
      MakeRect("Content", view->gameObject(), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(0.0f), Vector2(0.0f));
  // A pivot on the upper edge keeps that edge at the top of the view while fitHeight makes the
  // content grow downwards.
  content->pivot = Vector2(0.5f, 1.0f);
  auto* group = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  group->padding = engine::Vector4(5.0f);
  group->spacing = 10.0f;
  // Items are widened from 40 to the content's width less its padding, 300 - 10 = 290, while
  // forceExpandHeight off lets them keep their height of 50.
  group->controlChildWidth = true;
  group->forceExpandHeight = false;
  group->fitHeight = true;
  RectTransform* items[3];
  for (int i = 0; i < 3; ++i)
    items[i] = MakeRect("Item" + std::to_string(i), content->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f),
                        Vector2(40.0f, 50.0f));
  // An inactive child must take no room; if counted, it would add at least another gap of 10 to
  // the height below.
  MakeRect("Hidden", content->gameObject())->gameObject().SetActive(false);
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content;

  ui().Layout();
  EXPECT_FLOAT_EQ(scroll->contentPreferredHeight(), 5 + 50 * 3 + 10 * 2 + 5);
  EXPECT_FLOAT_EQ(content->size().y, 180.0f);
  // Upper edge of the view at 540 + 50; each item 60 below the previous.
  for (int i = 0; i < 3; ++i) {
    // The view's left edge is 960 - 150 = 810, and the padding of 5 gives 815. The first item's
    // lower edge is at 590 - 5 - 50 = 535, the next at 475.
    ExpectRect({815, 590 - 5 - 50 - 60.0f * static_cast<float>(i), 290, 50}, items[i]->screenRect(),
               "item " + std::to_string(i));
  }

  // The content is 180 high and the view 100, which leaves 80 to scroll. Position 1 is the top and
  // 0 the bottom, so the content is moved up by (1 - position) x 80: 0.25 gives 60.
  EXPECT_FLOAT_EQ(scroll->scrollableHeight(), 80.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 80.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 60.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
  // A position outside 0 to 1 is clamped, so -3 ends at the bottom.
  scroll->SetVerticalNormalizedPosition(-3.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UiTest, HorizontalGroupCentresItsRow) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* row =
      MakeRect("Row", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(600.0f, 80.0f));
  auto* group = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  group->spacing = 20.0f;
  // Centring shares out the room left over on both axes: 600 - 3 x 120 - 2 x 20 = 200 across, half
  // on each side, and 80 - 60 = 20 in height.
  group->childAlignment = engine::TextAnchor::MiddleCenter;
  RectTransform* cells[3];
  for (int i = 0; i < 3; ++i)
    cells[i] = MakeRect(std::string("C").append(std::to_string(i)), row->gameObject(), Vector2(0.5f), Vector2(0.5f),
                        Vector2(0.0f), Vector2(120.0f, 60.0f));
  ui().Layout();
  // 400 of 600 used: the row starts 100 in; 10 above and below.
  for (int i = 0; i < 3; ++i) {
    // The row's left edge is 960 - 300 = 660 and its lower edge 540 - 40 = 500. Each cell starts
    // 120 + 20 = 140 after the one before.
    ExpectRect({660 + 100 + 140.0f * static_cast<float>(i), 510, 120, 60}, cells[i]->screenRect(),
               "cell " + std::to_string(i));
  }
}

TEST_F(UiTest, GridFillsRowsAndReportsItsSize) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* grid = MakeRect("Grid", canvas->gameObject(), Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(0.0f),
                                 Vector2(340.0f, 400.0f));
  // Pivot and anchors both sit in the upper-left corner, so the grid covers x from 0 to 340 and
  // hangs down from y = 1080.
  grid->pivot = Vector2(0.0f, 1.0f);
  auto* group = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  group->cellSize = Vector2(100.0f);
  group->spacing = Vector2(10.0f);
  group->padding = engine::Vector4(5.0f);
  RectTransform* cells[5];
  // The cells are given no size of their own here; cellSize decides it.
  for (int i = 0; i < 5; ++i) cells[i] = MakeRect("Cell" + std::to_string(i), grid->gameObject());

  ui().Layout();
  // 330 inner units hold three columns of 100 with 10 between.
  ExpectRect({5, 1080 - 5 - 100, 100, 100}, cells[0]->screenRect(), "first cell");
  // Column 2 starts at 5 + 2 x 110 = 225. A fourth column would need 430 units, so the next cell
  // opens a new row.
  ExpectRect({225, 1080 - 5 - 100, 100, 100}, cells[2]->screenRect(), "end of the first row");
  // Index 4 is the second cell of the second row: x is 5 + 110 = 115, and its lower edge lies two
  // cells and a gap, 210, below the padding.
  ExpectRect({115, 1080 - 5 - 210, 100, 100}, cells[4]->screenRect(), "second row");
  // Three columns take 5 + 320 + 5 = 330 and two rows 5 + 210 + 5 = 220.
  EXPECT_EQ(group->PreferredSize(), Vector2(330.0f, 220.0f));
  // Fixing two columns turns five cells into three rows and swaps the two sums. PreferredSize
  // follows without another Layout.
  group->columnCount = 2;
  EXPECT_EQ(group->PreferredSize(), Vector2(220.0f, 330.0f));
}

}  // namespace
}  // namespace uitest
