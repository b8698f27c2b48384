/*
 * Draws a small in-memory picture through a UI image and reads pixels back from the frame to see
 * which part shows and which way up. The fixture builds the camera, canvas, image and picture; a
 * test then gives the image a sprite, renders a frame and compares the centres of the image's
 * quarters. The tests also cover partial fill, a rectangle that misses the picture, and how long
 * the picture and its texture live.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/engine/render/GlFixture.h"

using coretest::Rgba;
using engine::GameObject;
using engine::Vector3;

namespace {

using rendertest::ExpectColor;

const Vector3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A 4 x 4 picture made in memory, red top-left, green top-right, blue
// bottom-left and white bottom-right, shown by a 160-pixel image in the
// middle of a black 320 x 240 frame: (80, 40) to (240, 200).
class PictureImageTest : public rendertest::GlRenderTest {
protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    engine::Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->clearToSky = false;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<engine::RectTransform>();
    // With the reference equal to the frame size, one canvas unit is one pixel, so a sizeDelta of
    // 160 covers 160 pixels.
    c->AddComponent<engine::Canvas>()->referenceResolution = {kWidth, kHeight};
    GameObject* photo = GameObject::Create("Photo", &c->transform());
    photo->AddComponent<engine::RectTransform>()->sizeDelta = {160, 160};
    image_ = photo->AddComponent<engine::Image>();
    std::string error;
    picture_ =
        engine::Picture::FromPixels(4, 4,
                                    coretest::Pixels(4, 4,
                                                     [](int x, int y) {
                                                       // Row 0 is the top row here, unlike sprite
                                                       // rectangles, whose y counts up from the bottom.
                                                       if (y < 2)
                                                         return x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
                                                       return x < 2 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
                                                     }),
                                    error);
    ASSERT_NE(picture_, nullptr) << error;
  }
  // The lifetime test reads this after a Frame(), since the count reflects what drawing has put in
  // the cache or let go.
  std::size_t Textures() { return render_->renderer()->cache().pictureTextureCount(); }
  // The centres of the image's quarters: upper left, upper right, lower
  // left, lower right.
  void ExpectQuarters(const std::vector<std::uint8_t>& rgb, const Vector3 (&colours)[4], const char* what) {
    // Points count y up from the bottom, so 160 is the upper row. The image starts at (80, 40) and
    // a quarter is 80 pixels wide, which puts the first centre at 80 + 40 = 120 across and 40 + 40
    // = 80 up.
    const int at[4][2] = {{120, 160}, {200, 160}, {120, 80}, {200, 80}};
    for (int q = 0; q < 4; ++q) {
      ExpectColor(Pixel(rgb, at[q][0], at[q][1]), colours[q], std::string(what) + ", quarter " + std::to_string(q));
    }
  }

  engine::Image* image_ = nullptr;
  engine::PicturePtr picture_;
};

TEST_F(PictureImageTest, AnImageShowsARunTimePictureTheRightWayUp) {
  image_->sprite = engine::Sprite::Create(picture_, {0, 0, 4, 4}, {0.5f, 0.5f});
  const auto rgb = Frame();
  ExpectQuarters(rgb, {kRed, kGreen, kBlue, kWhite}, "whole picture");
  // Both points lie 20 pixels outside the image: 60 against its left edge at 80, and 220 against
  // its top edge at 200.
  ExpectColor(Pixel(rgb, 60, 120), kBlack, "left of the image");
  ExpectColor(Pixel(rgb, 160, 220), kBlack, "above the image");
}

TEST_F(PictureImageTest, OnlyTheSpritesRectangleOfThePictureShows) {
  const struct {
    engine::Rect rect;
    Vector3 colour;
  } cases[] = {
      // Rectangles count up from the picture's bottom-left corner.
      {{0, 0, 2, 2}, kBlue},
      {{2, 0, 2, 2}, kWhite},
      {{0, 2, 2, 2}, kRed},
      {{2, 2, 2, 2}, kGreen},
  };
  for (const auto& c : cases) {
    // The 2 x 2 rectangle is stretched over the whole image, so all four quarters must take its
    // single colour.
    image_->sprite = engine::Sprite::Create(picture_, c.rect, {0.5f, 0.5f});
    const std::string where = "rect at " + std::to_string(c.rect.x) + "," + std::to_string(c.rect.y);
    ExpectQuarters(Frame(), {c.colour, c.colour, c.colour, c.colour}, where.c_str());
  }
}

TEST_F(PictureImageTest, AFilledImageShowsItsShareOfThePicturesRectangle) {
  // These two lower rows, blue and white, fill the full height of the image. Half of its width
  // ends at x = 160, so the points at 120 are drawn and those at 200 are not.
  image_->sprite = engine::Sprite::Create(picture_, {0, 0, 4, 2}, {0.5f, 0.5f});
  image_->type = engine::Image::Type::Filled;
  image_->fillMethod = engine::Image::FillMethod::Horizontal;
  image_->SetFillAmount(0.5f);
  // The lower half of the picture, its left half shown: blue, then nothing.
  ExpectQuarters(Frame(), {kBlue, kBlack, kBlue, kBlack}, "half filled");
}

TEST_F(PictureImageTest, ThePictureOutlivesItsMakerWhileShownAndItsTextureGoesWithTheLastHolder) {
  image_->sprite = engine::Sprite::Create(picture_, {0, 0, 4, 4}, {0.5f, 0.5f});
  // A weak pointer does not keep the picture alive, so it can tell when the last owner has gone.
  std::weak_ptr<const engine::Picture> watch = picture_;
  picture_.reset();  // the image is the only holder now
  ExpectQuarters(Frame(), {kRed, kGreen, kBlue, kWhite}, "shown after its maker let go");
  EXPECT_EQ(Textures(), 1u);
  // Replacing the sprite drops the last reference, so the picture dies at once; the texture count
  // is checked after the next frame.
  image_->sprite = engine::Sprite{};
  EXPECT_TRUE(watch.expired());
  const auto rgb = Frame();
  EXPECT_EQ(Textures(), 0u) << "the released picture's texture is freed";
  // Without a sprite an image is flat white.
  ExpectColor(Pixel(rgb, 120, 160), kWhite, "image without a sprite");
}

TEST_F(PictureImageTest, ARectangleOutsideThePictureShowsItWholeAndSaysSo) {
  // The rectangle starts at 10, past the end of a picture 4 pixels wide, so the two share no
  // pixel.
  image_->sprite = engine::Sprite::Create(picture_, {10, 10, 200, 200}, {0.5f, 0.5f});
  EXPECT_EQ(image_->sprite.Size(), engine::Vector2(4.0f));
  EXPECT_TRUE(log_.Contains("sprite rectangle lies outside its 4 x 4 picture; the whole picture shows"));
  ExpectQuarters(Frame(), {kRed, kGreen, kBlue, kWhite}, "whole picture");
}

}  // namespace
