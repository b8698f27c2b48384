#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/progress/DataFileError.h"
#include "game/progress/ItemFactory.h"

namespace game {

// The JSON counterpart of XmlParse: T is anything nlohmann-json converts
// (with from_json / to_json), nlohmann::json itself included.
class JSONSerialiser {
public:
  explicit JSONSerialiser(std::string filename);

  std::string filename;  // the resource path
  std::string path;      // the authoring file, without extension

  // A missing resource gives ItemFactory's default T; a JSON null gives none.
  // Malformed text or a value of another kind than T throws DataFileError.
  template <class T>
  std::optional<T> Load() const {
    const std::optional<nlohmann::json> parsed = Parse();
    if (!parsed) return ItemFactory<T>::GetNewItem();
    if (parsed->is_null()) return std::nullopt;
    try {
      return parsed->get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw DataFileError("Cannot load " + filename + ": " + e.what());
    }
  }

  // Writes the JSON text of `data` and one line break to path + ".json".
  template <class T>
  void Save(const T& data) const {
    Write(nlohmann::json(data).dump(2));
  }

private:
  std::optional<nlohmann::json> Parse() const;
  void Write(const std::string& text) const;
};

}  // namespace game
