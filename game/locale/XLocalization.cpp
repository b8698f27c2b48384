/*
 * Turns text keys into translations from one in-memory table that holds a single language column
 * at a time. Load fills the table and does nothing while it is already loaded; SetLanguage drops
 * the loaded flag to force a fresh read, then raises OnRelocalize for the objects that Get(object,
 * key) collected. A key that is not found comes back as it is, so gaps show up as raw keys on
 * screen.
 */
#include "game/locale/XLocalization.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

// The cell at `index` of a "|"-separated line, or false when the line has
// fewer cells (such a line has no translation in that column).
bool CellAt(std::string_view line, int index, std::string_view& cell) {
  // With index 2, "k|a|b" loses "k|" and then "a|", leaving "b". The last cell has no bar after
  // it, and substr with npos then takes the rest of the line.
  for (int i = 0; i < index; ++i) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return false;
    line.remove_prefix(bar + 1);
  }
  cell = line.substr(0, line.find('|'));
  return true;
}

}  // namespace

void XLocalization::Load() {
  if (localizationLoaded) return;
  dictionary.clear();
  const std::optional<std::string> text = engine::Resources::LoadText(filePath);
  if (!text) {
    engine::Log::Warning("[Localization] Localization not found: " + filePath);
    // The flag stays false, so lookups keep giving keys and the next Load tries the resource
    // again.
    return;
  }
  std::string_view rest = *text;
  bool header = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline consumes all that is left, which ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (std::exchange(header, false)) continue;
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;  // fewer than two cells
    std::string key(line.substr(0, bar));
    if (dictionary.contains(key)) continue;  // the first line of a key wins
    std::string_view translation;
    // Column 0 is the key, so langIndex 0 reads cell 1. A row too short for the column adds
    // nothing, and a later line with the same key can still supply it. The views point into
    // `text`, so the table needs its own strings.
    if (CellAt(line, langIndex + 1, translation)) dictionary.emplace(std::move(key), std::string(translation));
  }
  localizationLoaded = true;
}

std::string XLocalization::Get(std::string_view key) {
  if (localizationLoaded) {
    if (const auto it = dictionary.find(key); it != dictionary.end()) return it->second;
  }
  return std::string(key);
}

std::string XLocalization::Get(engine::GameObject& currentObject, std::string_view key) {
  const bool known = std::any_of(localizeObjects.begin(), localizeObjects.end(),
                                 [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &currentObject; });
  // Registered before the loaded check, so an object that asks too early still gets its text at
  // the next language change.
  if (!known) localizeObjects.emplace_back(&currentObject);
  if (!localizationLoaded) return std::string(key);
  // An empty translation counts as missing here, while the overload without an object returns it.
  if (const auto it = dictionary.find(key); it != dictionary.end() && !it->second.empty()) {
    return it->second;
  }
  engine::Log::Warning("[Localization] Could not find the key " + std::string(key));
  return std::string(key);
}

void XLocalization::SetLanguage(const std::string& name) {
  localizationLoaded = false;
  Load();
  // Copied: a relocalized label may register further objects.
  const std::vector<engine::Ref<engine::GameObject>> objects = localizeObjects;
  for (const engine::Ref<engine::GameObject>& object : objects) {
    if (engine::GameObject* alive = object.Get()) OnRelocalize.Raise(*alive);
  }
  currentLanguage = name;
}

void XLocalization::Reset() {
  filePath = "localization/loc";
  dictionary.clear();
  localizationLoaded = false;
  currentLanguage = "English";
  langIndex = 0;
  localizeObjects.clear();
}

}  // namespace game
