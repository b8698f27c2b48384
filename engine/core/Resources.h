#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;
class GameObject;

// Packaged resources, found by "/"-separated path relative to content/
// and without extension ("xml/ach"). A missing resource is an empty result.
class Resources {
public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file for a resource path: the path as given, else with each of the
  // known extensions. Paths that would leave the root are refused.
  static std::optional<std::filesystem::path> Locate(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);

  // The prototype of an object template (read once per run, then cached);
  // Instantiate clones it. Null, with an error line, when missing or broken.
  static GameObject* LoadTemplate(std::string_view path);

  // A settings record: a JSON object read into a struct with Fields. False
  // (record untouched, error logged) when the resource is missing or malformed.
  template <class T>
  static bool LoadRecord(std::string_view path, T& record) {
    T read = record;  // a half-read record is never used
    if (!LoadRecordFields(path, [&](FieldVisitor& v) { read.Fields(v); })) return false;
    record = std::move(read);
    return true;
  }
  static bool LoadRecordFields(std::string_view path, const std::function<void(FieldVisitor&)>& fields);
};

}  // namespace engine
