/*
 * Splits tagged text into coloured runs in a single pass. ParseRichText keeps a stack of open
 * colours, and each accepted tag first flushes the plain text before it in the colour then
 * current. ParseColor decides whether an opening tag counts at all, and text of rejected tags
 * simply stays in the pending plain stretch. Runs own copies of their text, so they do not depend
 * on the input view.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Skips empty text and joins neighbours of equal colour, so "a<color=red></color>b" ends up as the
// single run "ab".
void Append(std::vector<TextRun>& out, std::string_view text, const Color& color) {
  if (text.empty()) return;
  if (!out.empty() && out.back().color == color) {
    out.back().text += text;
  } else {
    out.push_back({std::string(text), color});
  }
}

}  // namespace

// Writes `out` only on success, so a caller's colour survives a value that does not parse.
bool ParseColor(std::string_view value, Color& out) {
  // The length check stops a lone quote from matching itself as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // The even length also keeps hex[i + 1] in range in the loop below.
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and is replaced only when eight digits are given.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]);
      const int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  static const std::pair<std::string_view, Color> kNames[] = {
      {"black", {0.0f, 0.0f, 0.0f, 1.0f}},   {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
      {"red", {1.0f, 0.0f, 0.0f, 1.0f}},     {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
      {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
      {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},  {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
      {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
      {"orange", {1.0f, 0.65f, 0.0f, 1.0f}}, {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
      {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},    {"brown", {0.65f, 0.16f, 0.16f, 1.0f}},
      {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},  {"silver", {0.75f, 0.75f, 0.75f, 1.0f}},
  };
  for (const auto& [name, color] : kNames) {
    if (EqualsIgnoreCase(name, value)) {
      out = color;
      return true;
    }
  }
  return false;
}

void ParseRichText(std::string_view text, const Color& baseColor, std::vector<TextRun>& out) {
  out.clear();
  std::vector<Color> open;  // colours of the tags still open, innermost last
  // Everything from plainStart up to i is plain text not yet in `out`.
  std::size_t plainStart = 0;
  std::size_t i = 0;
  const auto current = [&] { return open.empty() ? baseColor : open.back(); };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    std::size_t tagLength = 0;
    if (rest.size() >= kClose.size() && EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose) && !open.empty()) {
      // Flushed before the pop, because this text still belongs to the colour being closed.
      Append(out, text.substr(plainStart, i - plainStart), current());
      open.pop_back();
      tagLength = kClose.size();
    } else if (rest.size() > kOpen.size() && EqualsIgnoreCase(rest.substr(0, kOpen.size()), kOpen)) {
      const std::size_t end = rest.find('>');
      Color color;
      if (end != std::string_view::npos && ParseColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
        // Flushed before the push, so the text ahead of the tag keeps the outer colour.
        Append(out, text.substr(plainStart, i - plainStart), current());
        open.push_back(color);
        tagLength = end + 1;
      }
    }
    if (tagLength == 0) {
      // Moves on by one character only, so a valid tag inside a broken one is still found:
      // "<color=<color=red>x" shows the first "<color=" as text and the x in red.
      ++i;  // not a tag: shown as written
      continue;
    }
    i += tagLength;
    plainStart = i;
  }
  // Text after the last tag; a tag never closed colours everything up to the end.
  Append(out, text.substr(plainStart), current());
}

int CountCodePoints(std::string_view text) {
  int count = 0;
  // Counts the bytes that start a code point, so the two bytes of "é" count once. The bytes are
  // not checked for being valid UTF-8.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace engine
