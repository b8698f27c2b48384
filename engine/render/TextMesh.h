#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"

namespace engine {

// Text standing in the world (names over heads, signs, damage numbers),
// centred on its object. The text faces along the object's forward axis,
// or always towards the camera when `faceCamera` is set.
class TextMesh final : public Component {
public:
  std::string text;
  Color color{1.0f};
  float characterSize = 0.5f;  // line height in metres
  std::string font;
  bool richText = true;
  bool faceCamera = false;
  int alignment = 1;  // 0 left, 1 centre, 2 right

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The laid-out glyphs in metres around the object's origin (redone only
  // when the text or its look changed).
  const TextLayoutResult& Layout();
  static const std::vector<TextMesh*>& Enabled();

private:
  TextLayoutResult layout_;
  std::vector<TextRun> runs_;
  std::vector<ColoredChar> chars_;
  std::string laidText_;
  std::string laidFont_;
  Color laidColor_{-1.0f};
  float laidSize_ = -1.0f;
  int laidAlignment_ = -1;
  bool laidRich_ = false;
};

}  // namespace engine
