#include "engine/platform/KeyValueStoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/KeyValueStoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The table's keys are text, which is UTF-8 and never holds the byte 0xFF:
// every key sorts below this one.
const std::string kAfterEveryKey = "\xff";

// The smallest key above `key` in SQLite's binary order.
std::string After(const std::string& key) { return key + '\0'; }

// A key halfway between `low` and `high` (low < high), read as base-256
// fractions. Both are padded with one more zero byte than the longer has,
// so the halfway point lies strictly between them.
std::string Halfway(const std::string& low, const std::string& high) {
  const std::size_t size = std::max(low.size(), high.size()) + 1;
  const auto byte = [](const std::string& s, std::size_t i) {
    return i < s.size() ? static_cast<unsigned>(static_cast<unsigned char>(s[i])) : 0u;
  };
  std::vector<unsigned> sum(size + 1, 0);  // sum[0] is the carry out of the first byte
  unsigned carry = 0;
  for (std::size_t i = size; i-- > 0;) {
    const unsigned digit = byte(low, i) + byte(high, i) + carry;
    sum[i + 1] = digit & 0xff;
    carry = digit >> 8;
  }
  sum[0] = carry;
  std::string half(size, '\0');
  unsigned remainder = sum[0];
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned value = remainder * 256 + sum[i + 1];
    half[i] = static_cast<char>(value / 2);
    remainder = value % 2;
  }
  return half;
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

// A page that fails to read takes its key range with it. Reading upwards
// from below it and downwards from above it gets everything else around one
// bad page; between two, halving the key range finds the good pages left.
class Salvager {
public:
  Salvager(sqlite3* from, sqlite3* to) : from_(from), to_(to) {}

  bool Prepare(std::string& error) {
    const auto prepare = [&](sqlite3* db, const char* sql, Statement& out) {
      if (sqlite3_prepare_v2(db, sql, -1, &out.s, nullptr) == SQLITE_OK) return true;
      error = sqlite3_errmsg(db);
      return false;
    };
    return prepare(from_, "SELECT key, value FROM kv WHERE key >= ?1 ORDER BY key", up_) &&
           prepare(from_, "SELECT key, value FROM kv WHERE key < ?1 ORDER BY key DESC", down_) &&
           prepare(to_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", put_);
  }

  // Every row that can be read. The key ranges left unread are halved
  // breadth first, so that one wholly unreadable range cannot use up the
  // tries the others need.
  void ReadAll() {
    std::deque<std::pair<std::string, std::string>> ranges;
    ranges.emplace_back("", kAfterEveryKey);
    for (int tries = 0; !ranges.empty() && tries < kMaxRanges; ++tries) {
      const auto [low, high] = std::move(ranges.front());
      ranges.pop_front();
      std::string gapLow, gapHigh;
      if (!ReadRange(low, high, gapLow, gapHigh) || gapLow >= gapHigh) continue;
      std::string half = Halfway(gapLow, gapHigh);
      ranges.emplace_back(std::move(gapLow), half);
      ranges.emplace_back(std::move(half), std::move(gapHigh));
    }
  }

  int kept() const { return kept_; }
  bool writeFailed() const { return writeFailed_; }

private:
  // Each range costs two seeks; this bounds the start-up time a badly
  // damaged file can take.
  static constexpr int kMaxRanges = 256;

  struct Scan {
    bool complete = false;  // reached the end of the range without a failure
    std::optional<std::string> last;
  };

  // Reads [low, high) upwards until a failure, then downwards until one;
  // true, with the unread rest [gapLow, gapHigh), when both failed.
  bool ReadRange(const std::string& low, const std::string& high, std::string& gapLow, std::string& gapHigh) {
    const Scan up = Read(up_.s, low, [&](std::string_view key) { return key >= high; });
    if (up.complete) return false;
    gapLow = up.last ? After(*up.last) : low;
    const Scan down = Read(down_.s, high, [&](std::string_view key) { return key < gapLow; });
    if (down.complete) return false;
    gapHigh = down.last ? *down.last : high;
    return true;
  }

  template <typename Past>
  Scan Read(sqlite3_stmt* statement, const std::string& from, Past past) {
    Scan scan;
    sqlite3_bind_text(statement, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
      if (past(key)) break;
      Keep(key, sqlite3_column_value(statement, 1));
      scan.last = key;
    }
    scan.complete = code == SQLITE_ROW || code == SQLITE_DONE;
    sqlite3_reset(statement);
    return scan;
  }

  void Keep(const std::string& key, sqlite3_value* value) {
    sqlite3_bind_text(put_.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_value(put_.s, 2, value);
    if (sqlite3_step(put_.s) == SQLITE_DONE) {
      ++kept_;
    } else {
      writeFailed_ = true;
    }
    sqlite3_reset(put_.s);
  }

  sqlite3* from_;
  sqlite3* to_;
  Statement up_, down_, put_;
  int kept_ = 0;
  bool writeFailed_ = false;
};

// The rows the damaged file says it holds: the counts in the page headers
// that still read, and for each page that does not, the average of the
// table's readable leaves. Index b-tree interior cells are rows too.
struct RowCount {
  std::optional<int> rows;
  bool estimated = false;
};

RowCount CountRows(sqlite3* db) {
  RowCount count;
  Statement pages;
  if (sqlite3_prepare_v2(db, "SELECT pagetype, ncell FROM dbstat WHERE name = 'kv'", -1, &pages.s, nullptr) !=
      SQLITE_OK) {
    return count;
  }
  int cells = 0, leaves = 0, leafCells = 0, unreadable = 0;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(pages.s)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pages.s, 0));
    const std::string_view type = text ? text : "";
    const int n = sqlite3_column_int(pages.s, 1);
    if (type == "corrupted") {
      ++unreadable;
    } else if (type == "leaf" || type == "internal") {
      cells += n;
    }
    if (type == "leaf") {
      ++leaves;
      leafCells += n;
    }
  }
  if (code != SQLITE_DONE) return count;
  if (unreadable > 0 && leaves == 0) return count;
  count.rows = cells + (unreadable > 0 ? unreadable * leafCells / leaves : 0);
  count.estimated = unreadable > 0;
  return count;
}

}  // namespace

std::string SalvageResult::Describe() const {
  std::string text = "kept " + std::to_string(kept) + (kept == 1 ? " value" : " values");
  if (!lost) return text + ", lost an unknown number" + (error.empty() ? "" : " (" + error + ")");
  if (*lost == 0) return text + ", lost none";
  return text + ", lost " + (lostEstimated ? "about " : "") + std::to_string(*lost);
}

SalvageResult SalvageStore(const fs::path& damaged, sqlite3* fresh) {
  SalvageResult result;
  // Unchecked: the damage is known, only the rows tell what is left.
  OpenedDatabase source = OpenStoreDatabase(damaged, StoreAccess::ReadOnly, false);
  if (!source.db) source = OpenStoreDatabase(damaged, StoreAccess::Immutable, false);
  sqlite3* from = source.db;
  if (!from) {
    result.error = source.error;
    return result;
  }
  bool read = false;
  {
    Salvager salvager(from, fresh);
    if (salvager.Prepare(result.error)) {
      sqlite3_exec(fresh, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      salvager.ReadAll();
      if (salvager.writeFailed() || sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        result.error = std::string("cannot write the fresh store: ") + sqlite3_errmsg(fresh);
        sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
      } else {
        result.kept = salvager.kept();
        read = true;
      }
    }
  }  // the statements go before their connection closes
  const RowCount count = read ? CountRows(from) : RowCount{};
  if (count.rows) {
    result.lost = std::max(0, *count.rows - result.kept);
    result.lostEstimated = count.estimated;
  }
  sqlite3_close(from);
  std::error_code ec;
  std::filesystem::remove(damaged.string() + "-shm", ec);
  return result;
}

}  // namespace engine
