#pragma once

#include "game/progress/XmlInfo.h"

namespace game {

// A placed item's grid record, read from the attributes "x", "y", "level",
// "rows" and "cols" of a document's root element.
class ItemInfo : public XmlInfo {
public:
  ItemInfo() = default;
  explicit ItemInfo(std::string_view assetName) { LoadAsset(assetName); }
  explicit ItemInfo(pugi::xml_node xml) { LoadDocument(xml); }

  void Parse(pugi::xml_node xml) override;

  int x() const { return x_; }
  int y() const { return y_; }
  int level() const { return level_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

private:
  int x_ = 0;
  int y_ = 0;
  int level_ = 0;
  int rows_ = 0;
  int cols_ = 0;
};

}  // namespace game
