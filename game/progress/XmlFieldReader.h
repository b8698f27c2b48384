#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/progress/XmlEnum.h"

namespace game {

// Where the text being read came from, for error messages.
struct XmlSource {
  std::string resource;  // "xml/ach"
  std::string file;      // the file it was read from
  std::string_view text;
};

// Reads the stored fields of one object from its element (the
// element-per-field form): a field whose element is absent keeps its
// default, elements that match no field are skipped, and a value that does
// not parse throws DataFileError naming the resource, line and field.
class XmlFieldReader {
public:
  XmlFieldReader(pugi::xml_node node, const XmlSource& source, std::string where);

  void operator()(const char* name, int& value);
  void operator()(const char* name, bool& value);
  void operator()(const char* name, std::string& value);
  template <class E>
  requires std::is_enum_v<E>
  void operator()(const char* name, E& value) {
    const pugi::xml_node child = node_.child(name);
    if (!child) return;
    const std::string_view text = Text(child);
    for (const auto& [member, memberName] : XmlEnumNames(E{})) {
      if (memberName == text) {
        value = member;
        return;
      }
    }
    // Appended piece by piece: GCC 12 at -O3 takes "'" + std::string for an
    // overlapping copy (-Wrestrict).
    Fail(child, name, std::string("'").append(text).append("' is not a known name"));
  }
  template <class T>
  void operator()(const char* name, std::vector<T>& list) {
    const pugi::xml_node child = node_.child(name);
    if (child) list = ReadList<T>(child, source_, where_ + "/" + name);
  }

  // The record's stored fields, then its own checks when it has them (a
  // `Validate(reader)` that calls Refuse for a value its rules forbid).
  template <class T>
  void Read(T& record) {
    record.Fields(*this);
    if constexpr (requires(const T& r) { r.Validate(*this); }) record.Validate(*this);
  }
  // Throws DataFileError for `field`, at its element (the record's element
  // when the field is absent), in the form of a value that does not parse.
  [[noreturn]] void Refuse(const char* field, const std::string& what) const;

  // Every child element named after T, in order.
  template <class T>
  static std::vector<T> ReadList(pugi::xml_node parent, const XmlSource& source, const std::string& where) {
    std::vector<T> items;
    for (const pugi::xml_node element : parent.children(T::kXmlName)) {
      T item;
      XmlFieldReader reader(element, source, where + "/" + T::kXmlName + "[" + std::to_string(items.size()) + "]");
      reader.Read(item);
      items.push_back(std::move(item));
    }
    return items;
  }

  // Throws DataFileError "Cannot load RESOURCE from FILE line N: WHAT", the
  // line taken from the node or byte offset when there is one.
  [[noreturn]] static void Fail(const XmlSource& source, pugi::xml_node at, const std::string& what);
  [[noreturn]] static void FailAt(const XmlSource& source, std::ptrdiff_t offset, const std::string& what);

private:
  static std::string_view Text(pugi::xml_node element);
  [[noreturn]] void Fail(pugi::xml_node at, const char* field, const std::string& what) const;

  pugi::xml_node node_;
  const XmlSource& source_;
  std::string where_;
};

}  // namespace game
