/*
 * Checks how a bordered sprite is cut into at most nine quads, first as plain arithmetic and then
 * through an Image on a canvas. SliceRect takes a rectangle, a border in the rectangle's units and
 * a border in sprite fractions, and returns quads that pair a rect with its part of the sprite.
 * Image::Slices gets there from the sprite's border record and a scale. The last tests read such
 * records, including broken ones written to a temporary folder.
 */
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/SlicedQuads.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::SlicedQuads;
using engine::Vector2;
using engine::Vector4;

// Keeps the order and drops the sprite part, so a case can list plain rectangles.
std::vector<Rect> RectsOf(const SlicedQuads& quads) {
  std::vector<Rect> rects;
  for (const engine::UiQuad& quad : quads) rects.push_back(quad.rect);
  return rects;
}

std::string Describe(const std::vector<Rect>& rects) {
  std::string text;
  for (const Rect& r : rects) {
    text.append("{").append(std::to_string(r.x)).append(",").append(std::to_string(r.y)).append(",");
    text.append(std::to_string(r.width)).append(",").append(std::to_string(r.height)).append("} ");
  }
  return text;
}

// Sprite fractions come from subtractions; a rounding step is no fault.
void ExpectUv(const Rect& uv, const Rect& expected) {
  EXPECT_NEAR(uv.x, expected.x, 1e-6f);
  EXPECT_NEAR(uv.y, expected.y, 1e-6f);
  EXPECT_NEAR(uv.width, expected.width, 1e-6f);
  EXPECT_NEAR(uv.height, expected.height, 1e-6f);
}

struct SliceCase {
  const char* what;
  // A negative width stands for a mirrored rectangle; its quads are still listed with positive
  // sizes.
  Rect rect;
  Vector4 border;  // left, bottom, right, top
  bool fillCenter;
  // Row by row from the bottom, left to right.
  std::vector<Rect> quads;
};

class SliceRectTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceRectTest, CutsTheRectangleIntoCornersEdgesAndCentre) {
  const SliceCase& c = GetParam();
  // The sprite fractions are a fixed 0.25, since only the rects are compared here.
  const std::vector<Rect> rects = RectsOf(engine::SliceRect(c.rect, c.border, Vector4(0.25f), c.fillCenter));
  EXPECT_EQ(rects, c.quads) << Describe(rects);
  for (const Rect& r : rects) {
    EXPECT_GT(r.width, 0.0f) << "no quad is empty or turned inside out";
    EXPECT_GT(r.height, 0.0f) << "no quad is empty or turned inside out";
  }
}

// In the first case 200 - 12 - 16 leaves 172 for the middle column and 60 - 8 - 4 leaves 48 for
// the middle row. In the narrow case 10 + 30 is twice the width of 20, so the borders halve to 5
// and 15 and the middle column, now of no width, is dropped; bottom and top still fit and keep 8
// and 4. The mirrored case spans x from 40 to 100 and lists its quads from the left as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliceRectTest,
    ::testing::Values(
        SliceCase{"borders that fit keep their size",
                  {10, 20, 200, 60},
                  {12, 8, 16, 4},
                  true,
                  {{10, 20, 12, 8},
                   {22, 20, 172, 8},
                   {194, 20, 16, 8},
                   {10, 28, 12, 48},
                   {22, 28, 172, 48},
                   {194, 28, 16, 48},
                   {10, 76, 12, 4},
                   {22, 76, 172, 4},
                   {194, 76, 16, 4}}},
        SliceCase{"without the centre filled the middle stays empty",
                  {10, 20, 200, 60},
                  {12, 8, 16, 4},
                  false,
                  {{10, 20, 12, 8},
                   {22, 20, 172, 8},
                   {194, 20, 16, 8},
                   {10, 28, 12, 48},
                   {194, 28, 16, 48},
                   {10, 76, 12, 4},
                   {22, 76, 172, 4},
                   {194, 76, 16, 4}}},
        SliceCase{"too narrow a rectangle shrinks left and right in proportion",
                  {0, 0, 20, 60},
                  {10, 8, 30, 4},
                  true,
                  {{0, 0, 5, 8}, {5, 0, 15, 8}, {0, 8, 5, 48}, {5, 8, 15, 48}, {0, 56, 5, 4}, {5, 56, 15, 4}}},
        SliceCase{"too small both ways leaves only the shrunk corners",
                  {0, 0, 16, 10},
                  {12, 12, 12, 12},
                  false,
                  {{0, 0, 8, 5}, {8, 0, 8, 5}, {0, 5, 8, 5}, {8, 5, 8, 5}}},
        SliceCase{"a mirrored rectangle is cut the same as its upright twin",
                  {100, 0, -60, 30},
                  {10, 10, 10, 10},
                  false,
                  {{40, 0, 10, 10},
                   {50, 0, 40, 10},
                   {90, 0, 10, 10},
                   {40, 10, 10, 10},
                   {90, 10, 10, 10},
                   {40, 20, 10, 10},
                   {50, 20, 40, 10},
                   {90, 20, 10, 10}}},
        SliceCase{
            "no border is one quad over the whole rectangle", {5, 5, 50, 40}, {0, 0, 0, 0}, true, {{5, 5, 50, 40}}},
        SliceCase{"a rectangle of no size has no quads", {5, 5, 0, 40}, {4, 4, 4, 4}, true, {}}),
    CaseName{});

TEST(SliceRectUv, ShrunkCornersStillShowTheWholeCornerOfTheSprite) {
  const Vector4 uvBorder(0.1f, 0.2f, 0.3f, 0.4f);
  // 12 + 12 does not fit in 8, so each corner is drawn 4 x 4, yet its sprite part keeps the full
  // border. The centre is asked for but has no room, which leaves four quads.
  const SlicedQuads quads = engine::SliceRect({0, 0, 8, 8}, Vector4(12.0f), uvBorder, true);
  ASSERT_EQ(quads.count, 4u);
  ExpectUv(quads.quads[0].uv, {0.0f, 0.0f, 0.1f, 0.2f});
  // The right column starts at 1 - 0.3 = 0.7 and the top row at 1 - 0.4 = 0.6.
  ExpectUv(quads.quads[1].uv, {0.7f, 0.0f, 0.3f, 0.2f});
  ExpectUv(quads.quads[2].uv, {0.0f, 0.6f, 0.1f, 0.4f});
  ExpectUv(quads.quads[3].uv, {0.7f, 0.6f, 0.3f, 0.4f});
}

TEST_F(UiTest, SlicedPanelKeepsItsCornersAtSpritePixelsTimesTheCanvasScale) {
  engine::Device::SetScreenSize(3840, 2160);  // twice the reference: 2 pixels per canvas unit
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect =
      MakeRect("Row", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(400.0f, 60.0f));
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->sprite.path = "ui/Panel";  // 64 x 64 pixels, 12-pixel corners
  image->type = engine::Image::Type::Sliced;
  ui().Layout();
  ASSERT_EQ(ui().drawItems().size(), 1u);
  const engine::UiDrawItem& item = ui().drawItems().front();
  EXPECT_EQ(item.scale, Vector2(2.0f));
  const Rect& r = item.rect;  // 800 x 120 pixels around the screen's centre
  // 400 x 60 units at scale 2 make 800 x 120 centred on (1920, 1080), so the rect starts at 1920 -
  // 400 and 1080 - 60.
  ASSERT_EQ(r, (Rect{1520, 1020, 800, 120}));

  const SlicedQuads quads = image->Slices(item.rect, item.scale);
  ASSERT_EQ(quads.count, 9u);
  constexpr float kCornerUv = 12.0f / 64.0f;
  // A corner is 12 sprite pixels times the scale of 2, so 24 on screen. That leaves 800 - 48 = 752
  // by 120 - 48 = 72 for the centre, and puts the last corner at 2320 - 24 = 2296 and 1140 - 24 =
  // 1116.
  EXPECT_EQ(quads.quads[0].rect, (Rect{1520, 1020, 24, 24}));
  ExpectUv(quads.quads[0].uv, {0, 0, kCornerUv, kCornerUv});
  EXPECT_EQ(quads.quads[4].rect, (Rect{1544, 1044, 752, 72}));
  ExpectUv(quads.quads[4].uv, {kCornerUv, kCornerUv, 1 - 2 * kCornerUv, 1 - 2 * kCornerUv});
  EXPECT_EQ(quads.quads[8].rect, (Rect{2296, 1116, 24, 24}));
  ExpectUv(quads.quads[8].uv, {1 - kCornerUv, 1 - kCornerUv, kCornerUv, kCornerUv});

  // Too small for its corners: a 16 x 10 unit button shrinks them to fit,
  // and the edges and the centre, left with no room, are left out.
  rect->sizeDelta = Vector2(16.0f, 10.0f);
  // The draw items come from the last Layout(), so the new size needs another one and the item is
  // fetched again.
  ui().Layout();
  const engine::UiDrawItem& small = ui().drawItems().front();
  const std::vector<Rect> corners = RectsOf(image->Slices(small.rect, small.scale));
  // 32 x 20 pixels cannot hold 24 + 24 either way, so the corners share the space: 16 x 10 each,
  // starting at 1920 - 16 and 1080 - 10.
  const std::vector<Rect> expected = {
      {1904, 1070, 16, 10}, {1920, 1070, 16, 10}, {1904, 1080, 16, 10}, {1920, 1080, 16, 10}};
  EXPECT_EQ(corners, expected) << Describe(corners);
}

TEST_F(UiTest, SlicedImageWithoutABorderRecordCoversItsRectLikeASimpleOne) {
  auto* image = engine::GameObject::Create("Dot")->AddComponent<engine::Image>();
  image->sprite.path = "ui/Knob";
  image->type = engine::Image::Type::Sliced;
  const Rect rect{0, 0, 300, 40};
  // Slices() takes the rect and scale as arguments, so no canvas or layout is needed. With a zero
  // border the one quad shows the full sprite, 0 to 1.
  const SlicedQuads quads = image->Slices(rect, Vector2(1.0f));
  ASSERT_EQ(quads.count, 1u);
  EXPECT_EQ(quads.quads[0].rect, rect);
  ExpectUv(quads.quads[0].uv, {0, 0, 1, 1});
  EXPECT_TRUE(log_.Lines().empty()) << "a picture without a record is not an error";
}

TEST_F(UiTest, RoundedSpritesCarryTheirBorderRecords) {
  // The sliced panel test above builds its corner sizes on this 12.
  EXPECT_EQ(engine::Sprite{"ui/Panel"}.Border(), Vector4(12.0f));
  EXPECT_EQ(engine::Sprite{"ui/Button"}.Border(), Vector4(16.0f));
  EXPECT_EQ(engine::Sprite{"ui/White"}.Border(), Vector4(0.0f));
  EXPECT_EQ(engine::Sprite{}.Border(), Vector4(0.0f));
}

struct BadRecordCase {
  const char* what;
  const char* name;    // unique per case: sprites are read once per run
  const char* record;  // the text of "<name>.meta.json"
  const char* error;
};

class BadBorderRecordTest : public UiTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadBorderRecordTest, ReadsZeroWithAnErrorAndTheSpriteStillShows) {
  const BadRecordCase& c = GetParam();
  // The process id keeps test processes that run at the same time from sharing a folder.
  const fs::path root = fs::temp_directory_path() / ("herocity-sliced-" + std::to_string(::getpid()));
  fs::create_directories(root / "bad");
  const std::vector<unsigned char> white(8 * 4 * 4, 255);  // 8 x 4 pixels
  // Four channels per pixel; the last argument is the length of a row in bytes, 8 * 4 = 32.
  ASSERT_TRUE(stbi_write_png((root / "bad" / (std::string(c.name) + ".png")).c_str(), 8, 4, 4, white.data(), 8 * 4));
  // The temporary stream closes at the end of this statement, so the record is on disk before the
  // sprite is read.
  std::ofstream(root / "bad" / (std::string(c.name) + ".meta.json")) << c.record;
  engine::Resources::SetRoot(root);

  const engine::Sprite sprite{std::string("bad/") + c.name};
  EXPECT_EQ(sprite.Border(), Vector4(0.0f));
  EXPECT_EQ(sprite.Size(), Vector2(8.0f, 4.0f));
  EXPECT_TRUE(log_.Contains(c.error)) << (log_.Lines().empty() ? "no log line" : log_.Lines().back().text);
  fs::remove_all(root);
}

// Insets are summed per axis: 4 + 5 is 9 against a width of 8, and 3 + 2 is 5 against a height of
// 4, though each inset alone would fit. A record that does not parse into four numbers gives the
// load message instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBorderRecordTest,
    ::testing::Values(BadRecordCase{"wider than the picture", "Wide", R"({ "border": [4, 0, 5, 0] })",
                                    "sprite 'bad/Wide' has a border that does not fit its picture"},
                      BadRecordCase{"taller than the picture", "Tall", R"({ "border": [0, 3, 0, 2] })",
                                    "sprite 'bad/Tall' has a border that does not fit its picture"},
                      BadRecordCase{"a negative inset", "Negative", R"({ "border": [-1, 0, 0, 0] })",
                                    "sprite 'bad/Negative' has a border that does not fit its picture"},
                      BadRecordCase{"not JSON", "Garbled", R"({ "border": [1, 1)", "failed to load 'bad/Garbled.meta'"},
                      BadRecordCase{"too few numbers", "Short", R"({ "border": [1, 1] })",
                                    "failed to load 'bad/Short.meta'"}),
    CaseName{});

}  // namespace
}  // namespace uitest
