/*
 * Keeps a label's raw text and works out its coloured runs, character count and estimated height
 * when asked. The runs are cached: the setters and Fields clear parsed_, and the next runs() call
 * rebuilds them. The count and the height both read the runs, so tags do not add to either.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text_);
  v("font", font);
  v("fontSize", fontSize);
  v("lineSpacing", lineSpacing);
  v("alignment", alignment);
  v("richText", richText_);
  v("horizontalOverflow", horizontalOverflow);
  v("verticalOverflow", verticalOverflow);
  // The visitor may have written the text or the rich text flag directly, past the setters.
  parsed_ = false;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsed_ = false;
}

void Text::SetRichText(bool on) {
  richText_ = on;
  parsed_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  // The widget's colour is the runs' base colour, so a fade re-parses.
  if (!parsed_ || parsedColor_ != color) {
    if (richText_) {
      ParseRichText(text_, color, runs_);
    } else {
      runs_.clear();
      if (!text_.empty()) runs_.push_back({text_, color});
    }
    parsedColor_ = color;
    parsed_ = true;
  }
  return runs_;
}

int Text::visibleCharacterCount() const {
  int count = 0;
  for (const TextRun& run : runs()) count += CountCodePoints(run.text);
  return count;
}

// With font size 14 a glyph counts as 7 wide, so a width of 70 holds 10 per line; 25 characters
// take (25 + 9) / 10 = 3 lines, 42 high at spacing 1. Lines are filled by character count, not
// broken at words.
float Text::preferredHeight() const {
  const float glyphWidth = static_cast<float>(fontSize) * 0.5f;
  const RectTransform* rect = GetComponent<RectTransform>();
  const float width = rect ? rect->size().x : 0.0f;
  const bool wraps = horizontalOverflow == HorizontalOverflow::Wrap && width > 0.0f && glyphWidth > 0.0f;
  // At least one character per line, however narrow the rectangle; 0 means no wrapping.
  const int perLine = wraps ? std::max(1, static_cast<int>(width / glyphWidth)) : 0;
  int lines = 0;
  int lineLength = 0;
  const auto endLine = [&] {
    // An empty line still takes one line's height.
    lines += perLine > 0 ? std::max(1, (lineLength + perLine - 1) / perLine) : 1;
    lineLength = 0;
  };
  for (const TextRun& run : runs()) {
    for (const char c : run.text) {
      if (c == '\n') {
        endLine();
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // UTF-8 continuation bytes are skipped, so a character of several bytes counts once.
        ++lineLength;
      }
    }
  }
  // The last line has no newline to end it; empty text therefore measures one line.
  endLine();
  return static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing;
}

}  // namespace engine
