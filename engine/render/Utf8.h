#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text; bytes that do not form a valid sequence
// (cut short, overlong, surrogates, beyond U+10FFFF) read as U+FFFD each.
std::u32string DecodeUtf8(std::string_view text);

// Calls fn(char32_t) for each code point, decoding as DecodeUtf8 does
// without building a string (text drawn every frame).
template <class F>
void ForEachCodePoint(std::string_view text, F&& fn);

namespace utf8detail {
char32_t Next(std::string_view s, std::size_t& i);
}

template <class F>
void ForEachCodePoint(std::string_view text, F&& fn) {
  for (std::size_t i = 0; i < text.size();) fn(utf8detail::Next(text, i));
}

}  // namespace engine
