/*
 * Fills a FontMap from a content record and finds fonts by a linear, case-sensitive scan,
 * returning copies that do not depend on the map.
 */
#include "game/locale/languages/FontMap.h"

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"

namespace game {

std::optional<std::string> FontMap::GetFontByID(std::string_view id) const {
  for (const LangFontPair& pair : langfontpairs) {
    if (pair.lang == id) return pair.font;
  }
  return std::nullopt;
}

std::optional<FontMap> FontMap::Load(std::string_view path) {
  FontMap map;
  if (!engine::Resources::LoadRecord(path, map)) return std::nullopt;
  return map;
}

}  // namespace game
