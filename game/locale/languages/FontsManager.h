#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

struct FontMap;

// Gives every text label the font that the font map names for the current
// language (Chinese and Japanese need other glyphs than Latin and Cyrillic).
class FontsManager : public engine::Component {
public:
  std::string fontMap = "fonts/FontMap";  // resource path of the FontMap
  std::vector<engine::Ref<engine::Text>> ignoredTexts;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  // Every label loaded in memory, inactive ones and those of templates too.
  void ChangeFont();

  // Loads the text table, then the font `data` gives the current language;
  // none when `data` is none or has no pair for it.
  static std::optional<std::string> GetCurrentFont(const FontMap* data);
};

}  // namespace game
