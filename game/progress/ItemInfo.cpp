#include "game/progress/ItemInfo.h"

namespace game {

void ItemInfo::Parse(pugi::xml_node xml) {
  // A whole document reads its root element; an element reads itself.
  const pugi::xml_node root = xml.type() == pugi::node_document
                                  ? xml.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })
                                  : xml;
  x_ = ParseInt(root.attribute("x"));
  y_ = ParseInt(root.attribute("y"));
  level_ = ParseInt(root.attribute("level"));
  rows_ = ParseInt(root.attribute("rows"));
  cols_ = ParseInt(root.attribute("cols"));
}

}  // namespace game
