/*
 * Fills a record's fields from the child elements of one node and turns a bad value into a
 * DataFileError that says where it stands. Each field is looked up by its name, so the order of
 * the elements in the file is free.
 */
#include "game/progress/XmlFieldReader.h"

#include "game/progress/DataFileError.h"
#include "game/progress/XmlText.h"

namespace game {

// The source is held by reference and must outlive the reader.
XmlFieldReader::XmlFieldReader(pugi::xml_node node, const XmlSource& source, std::string where)
    : node_(node), source_(source), where_(std::move(where)) {}

std::string_view XmlFieldReader::Text(pugi::xml_node element) { return TrimXmlBlanks(element.child_value()); }

void XmlFieldReader::Fail(const XmlSource& source, pugi::xml_node at, const std::string& what) {
  // An empty node has no position; -1 makes FailAt leave out the line number.
  FailAt(source, at ? at.offset_debug() : -1, what);
}

void XmlFieldReader::FailAt(const XmlSource& source, std::ptrdiff_t offset, const std::string& what) {
  std::string message = "Cannot load " + source.resource + " from " + source.file;
  if (offset >= 0) message += " line " + std::to_string(LineAt(source.text, static_cast<std::size_t>(offset)));
  throw DataFileError(message + ": " + what);
}

void XmlFieldReader::Fail(pugi::xml_node at, const char* field, const std::string& what) const {
  Fail(source_, at, where_ + "/" + field + ": " + what);
}

void XmlFieldReader::Refuse(const char* field, const std::string& what) const {
  const pugi::xml_node child = node_.child(field);
  Fail(child ? child : node_, field, what);
}

void XmlFieldReader::operator()(const char* name, int& value) {
  const pugi::xml_node child = node_.child(name);
  if (!child) return;
  const std::string_view text = Text(child);
  // A blank element is an error, unlike an absent one, because the parser needs at least one
  // digit.
  if (!ParseXmlInt(text, value)) Fail(child, name, "'" + std::string(text) + "' is not an integer");
}

void XmlFieldReader::operator()(const char* name, bool& value) {
  const pugi::xml_node child = node_.child(name);
  if (!child) return;
  const std::string_view text = Text(child);
  if (!ParseXmlBool(text, value)) Fail(child, name, "'" + std::string(text) + "' is not true or false");
}

void XmlFieldReader::operator()(const char* name, std::string& value) {
  const pugi::xml_node child = node_.child(name);
  // Taken without the trimming that numbers, booleans and enum names get; an empty element
  // replaces the default with an empty string.
  if (child) value = child.child_value();
}

}  // namespace game
