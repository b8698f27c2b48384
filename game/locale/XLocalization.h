#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The text table of the current language: key → translation, read from the
// resource "localization/loc" (a header line, then "key|English|Russian|…"
// lines, one column per language in the languages' order). Static state,
// alive for the whole run. Before it is loaded every lookup gives its key.
class XLocalization {
public:
  // Lookups by string_view without building a string per call.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Dictionary = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  static inline std::string filePath = "localization/loc";
  static inline Dictionary dictionary;
  static inline bool localizationLoaded = false;
  static inline std::string currentLanguage = "English";
  // Position of the current language in the languages' order; selects the
  // column. Set it before setting the language.
  static inline int langIndex = 0;
  // Objects that asked for a key with Get(object, key), re-translated when
  // the language changes. It only grows; gone objects are skipped.
  static inline std::vector<engine::Ref<engine::GameObject>> localizeObjects;
  // Raised for each registered object still alive after a language change;
  // the label component re-reads its key there.
  static inline engine::Event<engine::GameObject&> OnRelocalize;

  // The translation if the table is loaded and holds `key` (even an empty
  // one); otherwise `key`.
  static std::string Get(std::string_view key);
  // Registers `currentObject`, then: a non-empty translation; or, with the
  // table loaded, the warning "[Localization] Could not find the key KEY"
  // and `key`; or `key` while the table is not loaded.
  static std::string Get(engine::GameObject& currentObject, std::string_view key);

  static const std::string& language() { return currentLanguage; }
  // Reloads the table in the column of langIndex, re-translates the
  // registered objects, then stores the name.
  static void SetLanguage(const std::string& name);
  // Loads the table if it is not loaded.
  static void Load();
  // Back to the program-start state (tests).
  static void Reset();
};

}  // namespace game
