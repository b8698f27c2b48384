#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FontAtlas;
struct TextRun;

struct ColoredChar {
  char32_t code;
  Color color;
};

// The characters of rich-text runs (engine/ui's parser), each with its
// run's colour times `tint`, appended to `out`.
void AppendRuns(const std::vector<TextRun>& runs, const Color& tint, std::vector<ColoredChar>& out);

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Upper, Middle, Lower };

struct TextLayoutOptions {
  std::string font;         // a font map name; empty: the default
  float pixelSize = 32.0f;  // line height in output units
  float maxWidth = 0.0f;    // wrap beyond this width; 0: never
  Vector2 box{0.0f};        // the area aligned into (0: the text's own size)
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Upper;
  float lineSpacing = 1.0f;
};

// One textured quad of laid-out text, in output units with y up and the
// origin at the top-left of the box.
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;  // uvMin.y is the glyph's top row
  Color color;
};

struct TextLine {
  std::size_t begin, end;  // characters [begin, end)
  float width;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lineSpans;  // kept so relaying out reuses the memory
  Vector2 size{0.0f};               // of the text itself
  int lines = 0;
};

// Lays out coloured characters into lines (newlines, wrapping at spaces or
// between CJK characters) and aligns them in the box.
void LayoutText(FontAtlas& atlas, const std::vector<ColoredChar>& text, const TextLayoutOptions& options,
                TextLayoutResult& out);

}  // namespace engine
