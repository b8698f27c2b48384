/*
 * Finds text in one shared instance by scanning rows for a key in cell 0 and reading the cell in
 * the chosen column. SetRows and Clear both forget the last found row, because its index belongs
 * to the old rows.
 */
#include "game/locale/languages/Localization.h"

namespace game {

Localization& Localization::Instance() {
  static Localization instance;
  return instance;
}

std::string Localization::getText(std::string_view key) { return Instance().Lookup(key); }

void Localization::SetRows(std::vector<Row> rows, int lang) {
  rows_ = std::move(rows);
  hasRows_ = true;
  // Column 0 holds the keys, so a negative `lang` makes a match return the key itself.
  _lang = lang < 0 ? 0 : lang;
  lastFound_ = -1;
}

void Localization::Clear() {
  rows_.clear();
  hasRows_ = false;
  _lang = 0;
  lastFound_ = -1;
}

std::string Localization::CellOrKey(const Row& row, std::string_view key) const {
  const std::string& cell = row[static_cast<std::size_t>(_lang)];
  return cell.empty() ? std::string(key) : cell;
}

std::string Localization::Lookup(std::string_view key) {
  if (lastFound_ >= 0) {
    const Row& last = rows_[static_cast<std::size_t>(lastFound_)];
    if (HasColumn(last) && last[0] == key) return CellOrKey(last, key);
  }
  if (!hasRows_) return std::string(key);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    // CellOrKey indexes without a check, so a row must have the column: with _lang 2, at least
    // three cells.
    if (!row.empty() && HasColumn(row) && row[0] == key) {
      lastFound_ = static_cast<int>(i);
      return CellOrKey(row, key);
    }
  }
  return std::string(key);
}

}  // namespace game
