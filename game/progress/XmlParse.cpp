/*
 * Does the part of loading and saving XML that does not depend on the type. Load calls
 * ReadDocument and then Root before any field is read; Save calls StartDocument, lets the field
 * writer fill the root, and ends with WriteDocument.
 */
#include "game/progress/XmlParse.h"

#include "engine/core/Resources.h"
#include "game/progress/DataFileError.h"

namespace game {

XmlParse::XmlParse(std::string resource)
    : filename(std::move(resource)), path((engine::Resources::Root() / filename).string()) {}

bool XmlParse::ReadDocument(pugi::xml_document& document, std::string& text, XmlSource& source) const {
  std::optional<std::string> loaded = engine::Resources::LoadText(filename);
  if (!loaded) return false;
  // Moved into the caller's string before source takes its view of it; that string must live as
  // long as source is used.
  text = std::move(*loaded);
  const std::optional<std::filesystem::path> file = engine::Resources::Locate(filename);
  source = XmlSource{filename, file ? file->string() : filename, text};
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  // Broken XML has no node to point at, so the line comes from the parser's byte offset.
  if (!result) XmlFieldReader::FailAt(source, result.offset, std::string("malformed XML: ") + result.description());
  return true;
}

pugi::xml_node XmlParse::Root(const pugi::xml_document& document, const XmlSource& source, const std::string& name) {
  const pugi::xml_node root = document.document_element();
  // The empty node gives a message without a line number.
  if (!root) XmlFieldReader::Fail(source, {}, "no root element");
  if (name != root.name()) {
    XmlFieldReader::Fail(source, root,
                         "the root element is '" + std::string(root.name()) + "', expected '" + name + "'");
  }
  return root;
}

pugi::xml_node XmlParse::StartDocument(pugi::xml_document& document, const std::string& rootName) {
  // Appended first because an XML declaration must stand before the root element.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = document.append_child(rootName.c_str());
  // Reading ignores these attributes: Root checks the element's name alone, and the field reader
  // looks only at child elements.
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  return root;
}

void XmlParse::WriteDocument(const pugi::xml_document& document) const {
  const std::string file = path + ".xml";
  if (!document.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
    throw DataFileError("Cannot write " + file);
  }
}

}  // namespace game
