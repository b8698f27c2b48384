#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Which font each language's texts use.
struct LangFontPair {
  std::string lang;  // a name of Languages::langMap
  std::string font;  // a font name of the font atlas ("DejaVuSans")

  template <class V>
  void Fields(V& v) {
    v("lang", lang);
    v("font", font);
  }
};

// A data resource (content/fonts/FontMap.json) listing a font per language.
struct FontMap {
  std::vector<LangFontPair> langfontpairs;

  template <class V>
  void Fields(V& v) {
    v("langfontpairs", langfontpairs);
  }

  // The font of the first pair for `id`; none when no pair has it.
  std::optional<std::string> GetFontByID(std::string_view id) const;
  // Reads the resource; none (logged) when it is missing or malformed.
  static std::optional<FontMap> Load(std::string_view path);
};

}  // namespace game
