#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A text resource read as a table: rows separated by commas, cells by TABs,
// each cell cut before its first carriage return. No quoting, so no cell
// holds a comma. A missing resource is an empty table.
class CSVReader {
public:
  explicit CSVReader(std::string_view assetName);

  const std::string& text() const { return text_; }
  const std::vector<std::vector<std::string>>& data() const { return data_; }

  static std::vector<std::vector<std::string>> BuildTable(std::string_view text);

private:
  std::string text_;
  std::vector<std::vector<std::string>> data_;
};

}  // namespace game
