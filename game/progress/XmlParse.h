#pragma once

#include <pugixml.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "game/progress/ItemFactory.h"
#include "game/progress/XmlFieldReader.h"
#include "game/progress/XmlFieldWriter.h"

namespace game {

// Loads one object, or a list of objects, from an XML resource in the
// element-per-field form: the root is named after the class (a list:
// "ArrayOf" + class, one element per item), each stored field a child
// element named as the field. T declares `kXmlName` and a template
// `Fields(visitor)` listing its stored fields.
class XmlParse {
public:
  explicit XmlParse(std::string filename);

  std::string filename;  // the resource path ("xml/ach")
  std::string path;      // the authoring file, without extension

  // A missing resource gives ItemFactory's default T, without a message. A
  // malformed file, a root of another type or an unparsable value throws
  // DataFileError; nothing half-read is returned.
  template <class T>
  T Load() const {
    pugi::xml_document document;
    std::string text;
    XmlSource source;
    if (!ReadDocument(document, text, source)) return ItemFactory<T>::GetNewItem();
    if constexpr (IsList<T>::value) {
      using Item = typename T::value_type;
      const pugi::xml_node root = Root(document, source, std::string("ArrayOf") + Item::kXmlName);
      return XmlFieldReader::ReadList<Item>(root, source, root.name());
    } else {
      const pugi::xml_node root = Root(document, source, T::kXmlName);
      T value = ItemFactory<T>::GetNewItem();
      XmlFieldReader reader(root, source, root.name());
      reader.Read(value);
      return value;
    }
  }

  // Writes `data` to path + ".xml" (UTF-8), replacing the file; an authoring
  // aid, the running game never saves data files. Throws DataFileError
  // when the file cannot be written.
  template <class T>
  void Save(const T& data) const {
    T copy = data;  // the field visitors take their fields by reference
    pugi::xml_document document;
    if constexpr (IsList<T>::value) {
      using Item = typename T::value_type;
      XmlFieldWriter::WriteList(StartDocument(document, std::string("ArrayOf") + Item::kXmlName), copy);
    } else {
      XmlFieldWriter writer(StartDocument(document, T::kXmlName));
      copy.Fields(writer);
    }
    WriteDocument(document);
  }

private:
  template <class T>
  struct IsList : std::false_type {};
  template <class T>
  struct IsList<std::vector<T>> : std::true_type {};

  // False when the resource is missing; throws when it is not XML.
  bool ReadDocument(pugi::xml_document& document, std::string& text, XmlSource& source) const;
  static pugi::xml_node Root(const pugi::xml_document& document, const XmlSource& source, const std::string& name);
  static pugi::xml_node StartDocument(pugi::xml_document& document, const std::string& rootName);
  void WriteDocument(const pugi::xml_document& document) const;
};

}  // namespace game
