/*
 * Appends one child element per stored field to a pugixml node. A record's Fields calls the writer
 * for each field, so the order of those calls is the order of the elements, and lists recurse
 * through WriteList.
 */
#pragma once

#include <pugixml.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "game/progress/XmlEnum.h"

namespace game {

// Writes the stored fields of one object as child elements of its element,
// the form XmlFieldReader reads back.
class XmlFieldWriter {
public:
  explicit XmlFieldWriter(pugi::xml_node node) : node_(node) {}

  void operator()(const char* name, int& value) { Put(name, std::to_string(value).c_str()); }
  void operator()(const char* name, bool& value) { Put(name, value ? "true" : "false"); }
  void operator()(const char* name, std::string& value) { Put(name, value.c_str()); }
  template <class E>
  requires std::is_enum_v<E>
  void operator()(const char* name, E& value) {
    for (const auto& [member, memberName] : XmlEnumNames(E{})) {
      // A value that the table does not name writes no element, so reading it back leaves the
      // field's default.
      if (member == value) Put(name, std::string(memberName).c_str());
    }
  }
  template <class T>
  void operator()(const char* name, std::vector<T>& list) {
    // An empty list still gets its element; without it the reader would keep the default list.
    WriteList(node_.append_child(name), list);
  }

  template <class T>
  static void WriteList(pugi::xml_node parent, std::vector<T>& items) {
    for (T& item : items) {
      XmlFieldWriter writer(parent.append_child(T::kXmlName));
      item.Fields(writer);
    }
  }

private:
  // pugixml copies the text into the document, so callers may pass temporary strings.
  void Put(const char* name, const char* text) { node_.append_child(name).text().set(text); }

  pugi::xml_node node_;
};

}  // namespace game
