/*
 * Sets the current language's font on text labels, at Start and whenever ChangeFont is called.
 * ChangeFont reads the font map afresh, resolves one font from XLocalization::currentLanguage, and
 * runs the same step over the scene objects and the templates.
 */
#include "game/locale/languages/FontsManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/FontMap.h"

namespace game {

void FontsManager::Fields(engine::FieldVisitor& v) {
  v("fontMap", fontMap);
  v("ignoredTexts", ignoredTexts);
}

void FontsManager::Start() { ChangeFont(); }

std::optional<std::string> FontsManager::GetCurrentFont(const FontMap* data) {
  XLocalization::Load();
  if (data == nullptr) return std::nullopt;
  return data->GetFontByID(XLocalization::currentLanguage);
}

void FontsManager::ChangeFont() {
  const std::optional<FontMap> map = FontMap::Load(fontMap);
  // A map that failed to load is passed as null and ends up like a language without a pair: no
  // font.
  const std::optional<std::string> font = GetCurrentFont(map ? &*map : nullptr);
  auto apply = [&](engine::GameObject& object) {
    for (engine::Text* label : object.GetComponents<engine::Text>()) {
      const bool ignored = std::any_of(ignoredTexts.begin(), ignoredTexts.end(),
                                       [&](const engine::Ref<engine::Text>& t) { return t.Get() == label; });
      if (ignored) continue;
      // Without a font the label keeps the one it has, and the error is logged for each label that
      // is not ignored.
      if (font) {
        label->font = *font;
      } else {
        engine::Log::Error("Font for current language not found. Current language is " +
                           XLocalization::currentLanguage);
      }
    }
  };
  engine::ForEachSceneObject(apply);
  // Templates too, so that windows made later already carry the font.
  engine::Runtime::Current().scenes().prototypeScene().ForEachObject(apply);
}

}  // namespace game
