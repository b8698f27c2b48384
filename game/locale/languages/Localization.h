#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The older, row-based text lookup behind LocaLabel: rows of cells, cell 0
// the key, one column per language. The game never fills the rows, so every
// lookup gives its key back; the lookup still works when rows are given.
class Localization {
public:
  using Row = std::vector<std::string>;

  static Localization& Instance();
  static std::string getText(std::string_view key);

  // Rows and the column to read (tests, a future table).
  void SetRows(std::vector<Row> rows, int lang);
  void Clear();

private:
  std::string Lookup(std::string_view key);
  // The cell of the column, or the key when the row lacks it or it is empty.
  std::string CellOrKey(const Row& row, std::string_view key) const;
  bool HasColumn(const Row& row) const { return row.size() > static_cast<std::size_t>(_lang); }

  std::vector<Row> rows_;
  bool hasRows_ = false;
  int _lang = 0;
  // Repeated lookups of one key skip the row scan.
  int lastFound_ = -1;
};

}  // namespace game
