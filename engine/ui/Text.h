#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// A text label. The text is kept as written, colour tags included (game
// code reads back what it set); the renderer draws the parsed runs.
class Text final : public Graphic {
public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };
  friend constexpr int EnumCount(HorizontalOverflow) { return 2; }
  friend constexpr int EnumCount(VerticalOverflow) { return 2; }

  void Fields(FieldVisitor& v) override;

  // A font resource path ("fonts/DejaVuSans"); empty is the default font.
  std::string font;
  int fontSize = 14;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  // The text as shown: tags resolved into colours (one run of the whole
  // text in the widget's colour when rich text is off).
  const std::vector<TextRun>& runs() const;
  // Characters shown, tags not counted.
  int visibleCharacterCount() const;
  // The height the text needs at its rectangle's width, from an average
  // glyph width of half the font size (real metrics come with the font).
  float preferredHeight() const;

private:
  std::string text_;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable Color parsedColor_{-1.0f};
  mutable bool parsed_ = false;
};

}  // namespace engine
