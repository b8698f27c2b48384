/*
 * Turns coloured characters into positioned glyph quads in two passes. The first splits the text
 * into line spans and measures them; the second aligns each line in the box and emits its quads,
 * which needs the widest line and the total height from the first. Glyph metrics come from the
 * font atlas and are scaled to the requested pixel size. The result object is cleared and
 * refilled, so a caller can pass the same one again.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

bool BreaksAnywhere(char32_t c) { return c >= 0x2E80 && c < 0xFFEF; }  // CJK scripts and punctuation

}  // namespace

void AppendRuns(const std::vector<TextRun>& runs, const Color& tint, std::vector<ColoredChar>& out) {
  for (const TextRun& run : runs) {
    const Color color = run.color * tint;
    ForEachCodePoint(run.text, [&](char32_t c) { out.push_back({c, color}); });
  }
}

void LayoutText(FontAtlas& atlas, const std::vector<ColoredChar>& text, const TextLayoutOptions& options,
                TextLayoutResult& out) {
  out.quads.clear();
  out.size = Vector2(0.0f);
  out.lines = 0;
  const float scale = options.pixelSize / atlas.lineHeight();
  auto advanceOf = [&](char32_t c) { return atlas.Get(options.font, c).advance * scale; };

  // Break into lines first, so each can be aligned on its own.
  std::vector<TextLine>& lines = out.lineSpans;
  lines.clear();
  std::size_t begin = 0;
  float width = 0.0f;
  std::size_t lastBreak = std::string::npos;  // index after which a break may go
  float widthAtBreak = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i].code;
    if (c == U'\n') {
      lines.push_back({begin, i, width});
      begin = i + 1, width = 0.0f, lastBreak = std::string::npos;
      continue;
    }
    const float a = advanceOf(c);
    // Requiring i > begin puts at least one character on each wrapped line, so a glyph wider than
    // maxWidth still gets placed and the loop moves on.
    if (options.maxWidth > 0.0f && width + a > options.maxWidth && i > begin) {
      if (lastBreak != std::string::npos && lastBreak >= begin) {
        lines.push_back({begin, lastBreak + 1, widthAtBreak});
        begin = lastBreak + 1;
        // A space at the break point is swallowed by it.
        width = 0.0f;
        // Measures again the characters carried over to the new line. With unit advances and
        // maxWidth 4, "ab cd" overflows at d: the first line is "ab " with width 2, and c starts
        // the next one with width 1.
        for (std::size_t k = begin; k < i; ++k) width += advanceOf(text[k].code);
      } else {
        lines.push_back({begin, i, width});
        begin = i, width = 0.0f;
      }
      lastBreak = std::string::npos;
    }
    width += a;
    if (c == U' ' || BreaksAnywhere(c)) {
      lastBreak = i;
      // A space at the break is left out of the line's width, so it doesn't push centred or
      // right-aligned text sideways.
      widthAtBreak = c == U' ' ? width - a : width;
    } else if (i + 1 < text.size() && BreaksAnywhere(text[i + 1].code)) {
      lastBreak = i;
      widthAtBreak = width;
    }
  }
  // The last line is added even when it is empty, so lines is never empty and the size() - 1 below
  // can't wrap around.
  lines.push_back({begin, text.size(), width});

  const float lineStep = options.pixelSize * options.lineSpacing;
  float textWidth = 0.0f;
  for (const TextLine& l : lines) textWidth = std::max(textWidth, l.width);
  // Spacing applies between lines only: three lines at pixelSize 32 and lineSpacing 1.5 take 2 *
  // 48 + 32 = 128.
  const float textHeight = lineStep * static_cast<float>(lines.size() - 1) + options.pixelSize;
  out.size = {textWidth, textHeight};
  out.lines = static_cast<int>(lines.size());

  const float boxWidth = options.box.x > 0.0f ? options.box.x : textWidth;
  const float boxHeight = options.box.y > 0.0f ? options.box.y : textHeight;
  float top = 0.0f;
  // With y up from the top of the box, moving down is negative: text 40 high in a box of 100
  // starts at -30.
  if (options.verticalAlign == TextVerticalAlign::Middle) top = -(boxHeight - textHeight) * 0.5f;
  if (options.verticalAlign == TextVerticalAlign::Lower) top = -(boxHeight - textHeight);
  const float ascent = atlas.ascent() * scale;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const TextLine& l = lines[n];
    float x = 0.0f;
    if (options.align == TextAlign::Center) x = (boxWidth - l.width) * 0.5f;
    if (options.align == TextAlign::Right) x = boxWidth - l.width;
    const float baseline = top - static_cast<float>(n) * lineStep - ascent;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Glyph& g = atlas.Get(options.font, text[i].code);
      // Glyphs with an empty box, as a space usually has, add no quad but still advance x.
      if (g.boxMax.x > g.boxMin.x) {
        out.quads.push_back({{x + g.boxMin.x * scale, baseline + g.boxMin.y * scale},
                             {x + g.boxMax.x * scale, baseline + g.boxMax.y * scale},
                             g.uvMin,
                             g.uvMax,
                             text[i].color});
      }
      x += g.advance * scale;
    }
  }
}

}  // namespace engine
