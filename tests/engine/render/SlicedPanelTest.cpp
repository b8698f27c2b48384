#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GlFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using rendertest::ExpectColor;

const Vector3 kBackground{0, 0, 255};
const Vector3 kPanel{255, 0, 0};

// A red sliced "ui/Panel" (64 x 64 pixels, corners of radius 12) over a
// blue background, 280 x 100 screen pixels from (20, 70): the canvas's
// reference is half the 320 x 240 window, so its corners draw 24 pixels
// round.
class SlicedPanelTest : public rendertest::GlRenderTest {
protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    engine::Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->clearToSky = false;
    camera->backgroundColor = {0, 0, 1, 1};
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<engine::RectTransform>();
    c->AddComponent<engine::Canvas>()->referenceResolution = {kWidth / 2.0f, kHeight / 2.0f};
    GameObject* panel = GameObject::Create("Panel", &c->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {140, 50};
    image_ = panel->AddComponent<engine::Image>();
    image_->sprite.path = "ui/Panel";
    image_->type = engine::Image::Type::Sliced;
    image_->color = {1, 0, 0, 1};
  }
  engine::Image* image_ = nullptr;
};

TEST_F(SlicedPanelTest, WidePanelKeepsItsCornersRoundAndItsEdgesStraight) {
  const auto rgb = Frame();
  // Two pixels in from each corner of the rectangle lies outside the
  // 24-pixel rounding.
  ExpectColor(Pixel(rgb, 22, 72), kBackground, "inside the lower-left corner");
  ExpectColor(Pixel(rgb, 297, 72), kBackground, "inside the lower-right corner");
  ExpectColor(Pixel(rgb, 22, 167), kBackground, "inside the upper-left corner");
  ExpectColor(Pixel(rgb, 297, 167), kBackground, "inside the upper-right corner");
  ExpectColor(Pixel(rgb, 160, 71), kPanel, "middle of the bottom edge");
  ExpectColor(Pixel(rgb, 160, 168), kPanel, "middle of the top edge");
  ExpectColor(Pixel(rgb, 21, 120), kPanel, "middle of the left edge");
  ExpectColor(Pixel(rgb, 298, 120), kPanel, "middle of the right edge");
  ExpectColor(Pixel(rgb, 160, 120), kPanel, "centre");
  // Just past the rounding along the bottom the edge is straight; a
  // stretched panel would still be curving away there.
  ExpectColor(Pixel(rgb, 46, 71), kPanel, "bottom edge just past the corner");
  ExpectColor(Pixel(rgb, 273, 168), kPanel, "top edge just past the corner");
}

TEST_F(SlicedPanelTest, WithoutTheCentreOnlyTheRingShows) {
  image_->fillCenter = false;
  const auto rgb = Frame();
  ExpectColor(Pixel(rgb, 160, 120), kBackground, "centre");
  ExpectColor(Pixel(rgb, 160, 80), kPanel, "bottom edge, inside its border");
  ExpectColor(Pixel(rgb, 30, 120), kPanel, "left edge, inside its border");
}

}  // namespace
