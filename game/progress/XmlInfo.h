#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Base of records that read themselves from the attributes of an XML
// document. Derived records override Parse, and their constructors call
// LoadAsset / LoadDocument: a base constructor cannot reach an override.
// Values that do not parse throw DataFileError naming the attribute.
class XmlInfo {
public:
  XmlInfo() = default;
  // Logs "Asset NAME not found!" when the resource is missing.
  explicit XmlInfo(std::string_view assetName) { LoadAsset(assetName); }
  explicit XmlInfo(pugi::xml_node xml) { LoadDocument(xml); }
  virtual ~XmlInfo() = default;

  virtual void Parse(pugi::xml_node /*xml*/) {}

  static int ParseInt(pugi::xml_attribute attr);
  static std::string ParseString(pugi::xml_attribute attr);
  static float ParseFloat(pugi::xml_attribute attr);
  static bool ParseBool(pugi::xml_attribute attr);
  // Without separators: "," and " ", so "1.5,2", "1.5, 2" and "1.5 2" agree.
  static engine::Vector2 ParseVector2(pugi::xml_attribute attr);
  static engine::Vector2 ParseVector2(pugi::xml_attribute attr, const std::vector<std::string>& separator);
  static engine::Vector3 ParseVector3(pugi::xml_attribute attr);
  static engine::Vector3 ParseVector3(pugi::xml_attribute attr, const std::vector<std::string>& separator);
  static Rect ParseRect(pugi::xml_attribute attr);
  static Rect ParseRect(pugi::xml_attribute attr, const std::vector<std::string>& separator);
  static std::vector<int> ParseListInt(pugi::xml_attribute attr);
  static std::vector<int> ParseListInt(pugi::xml_attribute attr, const std::vector<std::string>& separator);

protected:
  void LoadAsset(std::string_view assetName);
  void LoadDocument(pugi::xml_node xml);
};

}  // namespace game
