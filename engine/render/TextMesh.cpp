/*
 * Keeps a cached glyph layout for text placed in the world and redoes it only when an input
 * differs from the copy saved at the last layout. A rebuild goes from text to runs, from runs to
 * coloured characters, and from those to quads, reusing the member buffers. Enabling and disabling
 * the component adds it to and removes it from the shared list that Enabled returns.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/render/EnabledList.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/RichText.h"

namespace engine {

void TextMesh::Fields(FieldVisitor& v) {
  v("text", text);
  v("color", color);
  v("characterSize", characterSize);
  v("font", font);
  v("richText", richText);
  v("faceCamera", faceCamera);
  v("alignment", alignment);
}

void TextMesh::OnEnable() { EnabledList<TextMesh>::Add(this); }

void TextMesh::OnDisable() { EnabledList<TextMesh>::Remove(this); }

const std::vector<TextMesh*>& TextMesh::Enabled() { return EnabledList<TextMesh>::All(); }

const TextLayoutResult& TextMesh::Layout() {
  // A new field that affects the layout must be compared here and saved below, or changing it
  // would leave old glyphs in place.
  if (laidText_ == text && laidFont_ == font && laidColor_ == color && laidSize_ == characterSize &&
      laidAlignment_ == alignment && laidRich_ == richText) {
    return layout_;
  }
  laidText_ = text, laidFont_ = font, laidColor_ = color, laidSize_ = characterSize;
  laidAlignment_ = alignment, laidRich_ = richText;
  TextLayoutOptions options;
  options.font = font;
  options.pixelSize = characterSize;
  options.align = static_cast<TextAlign>(std::clamp(alignment, 0, 2));
  runs_.clear();
  if (richText) {
    ParseRichText(text, color, runs_);
  } else {
    runs_.push_back({text, color});
  }
  chars_.clear();
  AppendRuns(runs_, Color(1.0f), chars_);
  LayoutText(FontAtlas::Shared(), chars_, options, layout_);
  // Centre the block on the object.
  const Vector2 shift(-layout_.size.x * 0.5f, layout_.size.y * 0.5f);
  for (GlyphQuad& q : layout_.quads) {
    q.min += shift;
    q.max += shift;
  }
  return layout_;
}

}  // namespace engine
