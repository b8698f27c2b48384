/*
 * Decodes UTF-8 one code point at a time, with the caller's index as the only state. Each call
 * moves the index by at least one byte, so loops over damaged text still end.
 */
#include "engine/render/Utf8.h"

namespace engine {
namespace utf8detail {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `i`, advancing it.
char32_t Next(std::string_view s, std::size_t& i) {
  const unsigned char b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, cp = b0 & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // Only the lead byte is consumed, so the bytes after it are decoded afresh.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  i += static_cast<std::size_t>(extra) + 1;
  // Rejects values a shorter form could hold: E0 80 AF gives 0x2F, below the three-byte minimum of
  // 0x800.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

}  // namespace utf8detail

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { out.push_back(c); });
  return out;
}

}  // namespace engine
