#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Resources.h"

namespace engine {

class FieldVisitor;

// Player-changeable settings: the defaults ship in content ("settings/input")
// and a copy in the player's data folder (<data>/settings/input.json), if
// there is one, overrides the fields it names. A broken player file is
// reported and ignored, so a bad edit never stops the game.
class SettingsFile {
public:
  template <class T>
  static void Load(std::string_view resource, const std::filesystem::path& userDir, T& record) {
    Resources::LoadRecord(resource, record);
    if (userDir.empty()) return;
    T read = record;
    if (ReadUserFile(UserPath(resource, userDir), [&](FieldVisitor& v) { read.Fields(v); })) record = std::move(read);
  }
  // <userDir>/<last part of resource>.json
  static std::filesystem::path UserPath(std::string_view resource, const std::filesystem::path& userDir);
  // False when the file is absent (silently) or broken (logged).
  static bool ReadUserFile(const std::filesystem::path& file, const std::function<void(FieldVisitor&)>& fields);
};

}  // namespace engine
