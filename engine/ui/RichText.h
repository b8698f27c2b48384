#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text shown in one colour.
struct TextRun {
  std::string text;
  Color color{1.0f};
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text with <color=...>...</color> tags into runs. Colours are
// names ("red", "black" ...), #RRGGBB or #RRGGBBAA, optionally quoted; tags
// nest. A tag that is not a well-formed colour tag, and a closing tag with
// nothing open, are shown as written, so a stray "<" in a player's name
// never eats text. Runs are appended to `out` (cleared first).
void ParseRichText(std::string_view text, const Color& baseColor, std::vector<TextRun>& out);

// The colour a tag value names; false when it names none.
bool ParseColor(std::string_view value, Color& out);

// Characters as the player sees them: UTF-8 code points.
int CountCodePoints(std::string_view text);

}  // namespace engine
