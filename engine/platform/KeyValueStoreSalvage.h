#pragma once

// Copies what can still be read from a damaged store file into a fresh one.

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

struct SalvageResult {
  int kept = 0;
  // Rows the damaged file held that could not be read. An estimate where a
  // page was unreadable as a whole (its row count is gone with it); none
  // when not even that could be told.
  std::optional<int> lost;
  bool lostEstimated = false;
  std::string error;  // why nothing could be read, if so

  // "kept 157 values, lost about 43"
  std::string Describe() const;
};

// Reads the rows of the damaged file `damaged` (opened read-only, left as it
// is) in key order, skipping the key ranges whose pages fail to read, and
// writes them into `fresh`, an open and empty store database, in one
// transaction.
SalvageResult SalvageStore(const std::filesystem::path& damaged, sqlite3* fresh);

}  // namespace engine
