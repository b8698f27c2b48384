/*
 * Makes photos that tests can tell apart by colour and letters. The constructor loads the font
 * once; Png then picks the initials, lets Draw fill a map of ink per pixel and blends white over
 * the background by that amount. Check ready before calling Png, since drawing needs a loaded
 * font.
 */
#pragma once

// Stand-in photos for the VK window's pictures: a coloured square with the
// user's initials in white, encoded as PNG like a download.

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Utf8.h"
#include "tests/engine/core/TestPictures.h"

namespace socialtest {

class PlaceholderPhotos {
public:
  static constexpr int kSide = 200;
  static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  PlaceholderPhotos() {
    std::ifstream file(kFont, std::ios::binary);
    font_.assign(std::istreambuf_iterator<char>(file), {});
    // A missing file leaves font_ empty, and that is tested first because the stb calls read the
    // bytes.
    ready_ = !font_.empty() && stbtt_InitFont(&info_, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0)) != 0;
  }
  bool ready() const { return ready_; }

  // PNG bytes: `background` with the first letters of `first` and `last`.
  std::string Png(const std::string& first, const std::string& last, const coretest::Rgba& background) const {
    std::vector<float> ink(kSide * kSide, 0.0f);
    std::u32string initials;
    for (const std::string& part : {first, last}) {
      // Decoded first, so a Cyrillic initial is a whole letter and not its first byte. An empty
      // name adds nothing.
      const std::u32string letters = engine::DecodeUtf8(part);
      if (!letters.empty()) initials += letters.front();
    }
    Draw(initials, ink);
    return coretest::PngBytes(kSide, kSide, [&](int x, int y) {
      const float a = ink[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)];
      coretest::Rgba c = background;
      // Ink runs from 0 to 1: a channel of 52 stays 52 at 0, becomes 153 at 0.5 and 255 at 1.
      for (int k = 0; k < 3; ++k) c[k] = static_cast<std::uint8_t>(c[k] + (255.0f - c[k]) * a);
      return c;
    });
  }

private:
  // Letters 90 pixels high, centred.
  void Draw(const std::u32string& letters, std::vector<float>& ink) const {
    const float scale = stbtt_ScaleForPixelHeight(&info_, 90.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    float width = 0.0f;
    for (const char32_t c : letters) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
      width += static_cast<float>(advance) * scale;
    }
    float pen = (kSide - width) / 2.0f;
    // Descent is negative. With a scaled ascent of 70 and descent of -20 the baseline is 125,
    // leaving 55 pixels above and below.
    const int baseline = static_cast<int>((kSide + (ascent + descent) * scale) / 2.0f);
    for (const char32_t c : letters) {
      int w = 0, h = 0, x0 = 0, y0 = 0;
      unsigned char* glyph = stbtt_GetCodepointBitmap(&info_, 0, scale, static_cast<int>(c), &w, &h, &x0, &y0);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int px = static_cast<int>(pen) + x0 + x, py = baseline + y0 + y;
          if (px < 0 || py < 0 || px >= kSide || py >= kSide) continue;
          float& dot = ink[static_cast<std::size_t>(py) * kSide + static_cast<std::size_t>(px)];
          // Keeps the stronger ink where the boxes of neighbouring letters overlap.
          dot = std::max(dot, glyph[y * w + x] / 255.0f);
        }
      }
      stbtt_FreeBitmap(glyph, nullptr);
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
      pen += static_cast<float>(advance) * scale;
    }
  }

  // info_ points into these bytes, so they must stay in place while it is used.
  std::vector<unsigned char> font_;
  stbtt_fontinfo info_{};
  bool ready_ = false;
};

}  // namespace socialtest
