/*
 * Finds a player's settings file and feeds its JSON object to a caller-supplied field reader.
 * Failures while parsing or reading fields are caught here and become a logged false.
 */
#include "engine/desktop/SettingsFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace engine {

std::filesystem::path SettingsFile::UserPath(std::string_view resource, const std::filesystem::path& userDir) {
  const std::filesystem::path name(resource);
  return userDir / (name.filename().string() + ".json");
}

bool SettingsFile::ReadUserFile(const std::filesystem::path& file, const std::function<void(FieldVisitor&)>& fields) {
  std::error_code ec;
  // The error_code overload keeps a failed file lookup from throwing, since this line is outside
  // the try block.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const nlohmann::json doc = nlohmann::json::parse(text.str());
    if (!doc.is_object()) throw ContentError("expected an object");
    JsonReadVisitor visitor(doc, nullptr, file.string());
    // May throw after some fields are already written, which is why Load reads into a copy.
    fields(visitor);
    return true;
  } catch (const std::exception& e) {
    Log::Error("settings file " + file.string() + " ignored: " + e.what());
    return false;
  }
}

}  // namespace engine
