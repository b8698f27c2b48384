/*
 * Turns in-memory PNG and JPEG bytes, and raw RGBA rows, into pictures, then checks their size and
 * pixels, and checks that bad input yields a null picture with a reason. The coretest helpers
 * encode the input from a colour function, so no image files are needed. The last test watches ids
 * across pictures released one after another.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Picture.h"
#include "tests/engine/core/TestPictures.h"

namespace {

using coretest::PngBytes;
using coretest::Rgba;
using engine::Picture;

// The span borrows the string's storage, so the string must stay alive and unchanged while Decode
// reads it; callers keep it in a local or in their case table.
std::span<const unsigned char> BytesOf(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(PictureTest, APngDecodesToItsSizeAndPixelsWithRowsTopDown) {
  // Red top row, blue bottom row, the right column half transparent.
  const std::string png = PngBytes(3, 2, [](int x, int y) {
    return Rgba{static_cast<std::uint8_t>(y == 0 ? 255 : 0), 0, static_cast<std::uint8_t>(y == 1 ? 255 : 0),
                static_cast<std::uint8_t>(x == 2 ? 128 : 255)};
  });
  std::string error;
  const engine::PicturePtr picture = Picture::Decode(BytesOf(png), error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->width(), 3);
  EXPECT_EQ(picture->height(), 2);
  // Fatal on purpose: the lambda below indexes this buffer without a bounds check.
  ASSERT_EQ(picture->pixels().size(), 3u * 2u * 4u);
  const auto at = [&picture](int x, int y) {
    // Three pixels to a row and four bytes to a pixel: (1, 1) starts at byte (1 * 3 + 1) * 4 = 16.
    const unsigned char* p = picture->pixels().data() + (y * 3 + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(1, 1), (Rgba{0, 0, 255, 255}));
  // Red is still 255 beside alpha 128, so colours come back without being multiplied by alpha.
  EXPECT_EQ(at(2, 0), (Rgba{255, 0, 0, 128}));
}

TEST(PictureTest, PngAndJpegPhotosDecodeToTheirSize) {
  const auto grey = [](int, int) { return Rgba{100, 150, 200, 255}; };
  const struct {
    const char* format;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"png", PngBytes(200, 200, grey), 200, 200},
      {"jpeg", coretest::JpegBytes(200, 200, grey), 200, 200},
      {"jpeg, not square", coretest::JpegBytes(200, 150, grey), 200, 150},
  };
  for (const auto& c : cases) {
    std::string error;
    const engine::PicturePtr picture = Picture::Decode(BytesOf(c.bytes), error);
    ASSERT_NE(picture, nullptr) << c.format << ": " << error;
    EXPECT_EQ(picture->width(), c.width) << c.format;
    EXPECT_EQ(picture->height(), c.height) << c.format;
    // JPEG is lossy; the colour comes back close, opaque.
    const unsigned char* middle = picture->pixels().data() + ((c.height / 2) * c.width + c.width / 2) * 4;
    // Red and blue are far apart (100 and 200), so swapped channels fail in spite of the
    // tolerance.
    EXPECT_NEAR(middle[0], 100, 4) << c.format;
    EXPECT_NEAR(middle[2], 200, 4) << c.format;
    EXPECT_EQ(middle[3], 255) << c.format;
  }
}

TEST(PictureTest, BytesThatAreNoPictureAreRefusedWithAReason) {
  // Half of this file still starts like a good PNG, and its first 8 bytes are exactly the PNG
  // signature, so looking at the signature alone would let both through.
  const std::string png = PngBytes(4, 4, Rgba{1, 2, 3, 255});
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "PNGDATA"},
      {"html error page", "<html><body>404</body></html>"},
      {"cut-off png", png.substr(0, png.size() / 2)},
      {"png header only", png.substr(0, 8)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Picture::Decode(BytesOf(c.bytes), error), nullptr) << c.name;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("no picture: ", 0), 0u) << c.name << ": " << error;
  }
}

TEST(PictureTest, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded) {
  const std::string png = PngBytes(Picture::kMaxSide + 1, 1, Rgba{0, 0, 0, 255});
  std::string error;
  EXPECT_EQ(Picture::Decode(BytesOf(png), error), nullptr);
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(PictureTest, PixelsMakeAPictureOnlyWhenTheirCountMatchesTheSize) {
  std::string error;
  const engine::PicturePtr picture = Picture::FromPixels(2, 2,
                                                         coretest::Pixels(2, 2,
                                                                          [](int, int) {
                                                                            return Rgba{9, 8, 7, 6};
                                                                          }),
                                                         error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->size(), engine::Vector2(2.0f, 2.0f));
  EXPECT_EQ(picture->pixels()[3], 6);
  // 2 x 2 needs 16 bytes, so 15 and 17 miss by one either way. For 0 x 2 the count of 0 does
  // match, so the side itself has to be refused.
  const struct {
    int width, height;
    std::size_t bytes;
  } refused[] = {{2, 2, 15}, {2, 2, 17}, {0, 2, 0}, {-1, 4, 16}, {Picture::kMaxSide + 1, 1, 0}};
  for (const auto& r : refused) {
    // A reason left by the previous case would otherwise satisfy the check at the end of this one.
    error.clear();
    EXPECT_EQ(Picture::FromPixels(r.width, r.height, std::vector<unsigned char>(r.bytes), error), nullptr)
        << r.width << " x " << r.height << ", " << r.bytes << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(PictureTest, APictureMadeWhereAReleasedOneWasGetsANewId) {
  // The renderer keys textures by id: a reused one would show an old photo.
  std::set<std::uint64_t> ids;
  std::string error;
  for (int n = 0; n < 5; ++n) {
    // The temporary pointer lives to the end of the statement, so the id is copied out before the
    // release. The next round may then get the same memory, and an id derived from the address
    // would repeat.
    ids.insert(Picture::FromPixels(1, 1, {0, 0, 0, 0}, error)->id());  // released at once
  }
  EXPECT_EQ(ids.size(), 5u);
}

}  // namespace
