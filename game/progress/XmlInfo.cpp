/*
 * Loads XML for self-reading records and converts their attributes. LoadAsset parses a resource
 * and hands the document to the virtual Parse, whose overrides can call the static helpers here,
 * one per value type. An absent attribute yields zero, false or an empty value, while a number or
 * boolean that is present but unreadable throws. Vectors, rectangles and lists first pass through
 * Split, and the fixed-size ones then through Components.
 */
#include "game/progress/XmlInfo.h"

#include <array>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/progress/DataFileError.h"
#include "game/progress/XmlText.h"

namespace game {
namespace {

// Built on first use and kept for the rest of the run, so the returned reference stays valid.
const std::vector<std::string>& DefaultSeparators() {
  static const std::vector<std::string> separators{",", " "};
  return separators;
}

// Splits at every separator, dropping empty pieces; with a limit, the last
// piece keeps the rest of the text.
std::vector<std::string_view> Split(std::string_view text, const std::vector<std::string>& separators,
                                    std::size_t limit) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    // With limit 2, "1,2,3" gives "1" and "2,3", and the float parser then refuses the second
    // piece instead of dropping the 3. A limit of 0 never matches, since the left side is at least
    // 1, and so means no limit.
    if (pieces.size() + 1 == limit) {
      pieces.push_back(text);
      break;
    }
    std::size_t cut = std::string_view::npos;
    std::size_t length = 0;
    for (const std::string& separator : separators) {
      // An empty separator would be found at 0 with length 0, and the loop would never advance.
      const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
      // npos is the largest value, so a separator that is not found never wins; at equal positions
      // the one listed first does.
      if (at < cut) {
        cut = at;
        length = separator.size();
      }
    }
    // A cut at 0 is an empty piece: in "1, 2" the comma ends "1" and the blank after it is skipped
    // here. Without any separator left, substr takes the whole remainder.
    if (cut != 0) pieces.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + length);
  }
  return pieces;
}

[[noreturn]] void Unparsable(pugi::xml_attribute attr, const char* kind) {
  throw DataFileError("attribute " + std::string(attr.name()) + ": '" + attr.value() + "' is not " + kind);
}

float ParseFloatPiece(pugi::xml_attribute attr, std::string_view piece) {
  float value = 0.0f;
  if (!ParseXmlFloat(piece, value)) Unparsable(attr, "a list of numbers");
  return value;
}

// The first `count` components of a multi-value attribute, 0 where absent.
template <std::size_t N>
std::array<float, N> Components(pugi::xml_attribute attr, const std::vector<std::string>& separators) {
  std::array<float, N> values{};
  if (!attr) return values;
  const std::vector<std::string_view> pieces = Split(attr.value(), separators, N);
  // Split was given N as its limit, so there are at most N pieces and the index stays in range.
  for (std::size_t i = 0; i < pieces.size(); ++i) values[i] = ParseFloatPiece(attr, pieces[i]);
  return values;
}

}  // namespace

void XmlInfo::LoadAsset(std::string_view assetName) {
  // An empty name leaves the record at its defaults without a warning; a missing resource does the
  // same with one.
  if (assetName.empty()) return;
  const std::optional<std::string> text = engine::Resources::LoadText(assetName);
  if (!text) {
    engine::Log::Warning("Asset " + std::string(assetName) + " not found!");
    return;
  }
  // The document lives only until this method returns, so an override of Parse must copy what it
  // keeps and hold no nodes.
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
  if (!result) {
    throw DataFileError("Cannot load " + std::string(assetName) + ": line " +
                        std::to_string(LineAt(*text, static_cast<std::size_t>(result.offset))) +
                        ": malformed XML: " + result.description());
  }
  // Passes the document node, not the root element; an override has to step down to the element
  // itself. LoadDocument passes on whichever node its caller gave.
  Parse(document);
}

void XmlInfo::LoadDocument(pugi::xml_node xml) {
  if (xml) Parse(xml);
}

int XmlInfo::ParseInt(pugi::xml_attribute attr) {
  int value = 0;
  // Zero stands for an absent attribute only; a present but blank one throws.
  if (attr && !ParseXmlInt(attr.value(), value)) Unparsable(attr, "an integer");
  return value;
}

std::string XmlInfo::ParseString(pugi::xml_attribute attr) { return attr ? attr.value() : std::string(); }

float XmlInfo::ParseFloat(pugi::xml_attribute attr) {
  float value = 0.0f;
  if (attr && !ParseXmlFloat(attr.value(), value)) Unparsable(attr, "a number");
  return value;
}

bool XmlInfo::ParseBool(pugi::xml_attribute attr) {
  bool value = false;
  if (attr && !ParseXmlBool(attr.value(), value)) Unparsable(attr, "true or false");
  return value;
}

engine::Vector2 XmlInfo::ParseVector2(pugi::xml_attribute attr) { return ParseVector2(attr, DefaultSeparators()); }
engine::Vector2 XmlInfo::ParseVector2(pugi::xml_attribute attr, const std::vector<std::string>& separator) {
  // A short value is filled up with zeros: "1.5" gives (1.5, 0).
  const auto v = Components<2>(attr, separator);
  return {v[0], v[1]};
}

engine::Vector3 XmlInfo::ParseVector3(pugi::xml_attribute attr) { return ParseVector3(attr, DefaultSeparators()); }
engine::Vector3 XmlInfo::ParseVector3(pugi::xml_attribute attr, const std::vector<std::string>& separator) {
  const auto v = Components<3>(attr, separator);
  return {v[0], v[1], v[2]};
}

Rect XmlInfo::ParseRect(pugi::xml_attribute attr) { return ParseRect(attr, DefaultSeparators()); }
Rect XmlInfo::ParseRect(pugi::xml_attribute attr, const std::vector<std::string>& separator) {
  const auto v = Components<4>(attr, separator);
  return {v[0], v[1], v[2], v[3]};
}

std::vector<int> XmlInfo::ParseListInt(pugi::xml_attribute attr) { return ParseListInt(attr, DefaultSeparators()); }
std::vector<int> XmlInfo::ParseListInt(pugi::xml_attribute attr, const std::vector<std::string>& separator) {
  std::vector<int> values;
  if (!attr) return values;
  // No limit here, and empty pieces vanish: "3, 4,,5" gives 3, 4, 5, and separators alone give an
  // empty list.
  for (std::string_view piece : Split(attr.value(), separator, 0)) {
    int value = 0;
    if (!ParseXmlInt(piece, value)) Unparsable(attr, "a list of integers");
    values.push_back(value);
  }
  return values;
}

}  // namespace game
