/*
 * Loads a text resource and cuts it first into rows, then into cells, copying each cell so the
 * table does not depend on the text buffer.
 */
#include "game/progress/CSVReader.h"

#include "engine/core/Resources.h"

namespace game {
namespace {

// The pieces are views into the caller's text. Empty pieces are kept: "a,,b" gives "a", "", "b",
// and empty text gives one empty piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

CSVReader::CSVReader(std::string_view assetName) {
  if (std::optional<std::string> loaded = engine::Resources::LoadText(assetName)) {
    text_ = std::move(*loaded);
    data_ = BuildTable(text_);
  }
}

std::vector<std::vector<std::string>> CSVReader::BuildTable(std::string_view text) {
  std::vector<std::vector<std::string>> table;
  for (std::string_view row : SplitAt(text, ',')) {
    std::vector<std::string>& cells = table.emplace_back();
    // Without a carriage return find yields npos, and substr then keeps the whole cell.
    for (std::string_view cell : SplitAt(row, '\t')) cells.emplace_back(cell.substr(0, cell.find('\r')));
  }
  return table;
}

}  // namespace game
