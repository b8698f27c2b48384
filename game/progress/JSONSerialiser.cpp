/*
 * Moves JSON text between storage and the header's Load and Save templates, which do the typed
 * conversion.
 */
#include "game/progress/JSONSerialiser.h"

#include <fstream>

#include "engine/core/Resources.h"

namespace game {

JSONSerialiser::JSONSerialiser(std::string resource)
    : filename(std::move(resource)), path((engine::Resources::Root() / filename).string()) {}

std::optional<nlohmann::json> JSONSerialiser::Parse() const {
  const std::optional<std::string> text = engine::Resources::LoadText(filename);
  // Empty stands for a missing resource alone; a JSON null comes back as a value, so Load can tell
  // the two apart.
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, and numbers past a double's range
    throw DataFileError("Cannot load " + filename + ": malformed JSON: " + e.what());
  }
}

void JSONSerialiser::Write(const std::string& text) const {
  const std::string file = path + ".json";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  // Closing flushes the buffer, so a failure on the last bytes also shows in the check below.
  out.close();
  if (!out) throw DataFileError("Cannot write " + file);
}

}  // namespace game
