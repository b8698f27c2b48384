#include "engine/platform/KeyValueStoreFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's message, with the system's reason where the disk said no (a full
// disk and a read-only folder both read "disk I/O error" otherwise).
std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int primary = code & 0xff;
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if (systemError != 0 &&
      (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL || primary == SQLITE_READONLY)) {
    text += std::string(" (") + std::strerror(systemError) + ")";
  }
  return text;
}

// "file:" names take %XX escapes; a path with '?', '#' or '%' must not be
// read as a query.
std::string FileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + std::string(query);
}

// What quick_check found, in its own words: its first findings on one line.
std::string QuickCheckFindings(sqlite3_stmt* check) {
  constexpr int kShown = 3;
  std::string findings;
  int count = 0;
  do {
    const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string text = row ? row : "";
    constexpr std::string_view kHeader = "*** in database main ***";
    if (text.starts_with(kHeader)) text.erase(0, kHeader.size());
    text.erase(0, text.find_first_not_of("\n "));
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, "; ");
    if (++count <= kShown) findings += (findings.empty() ? "" : "; ") + text;
  } while (sqlite3_step(check) == SQLITE_ROW);
  if (count > kShown) findings += "; and " + std::to_string(count - kShown) + " more";
  return "quick_check: " + findings;
}

fs::path AsideName(const fs::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  fs::path aside = file.string() + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  return aside;
}

}  // namespace

OpenedDatabase OpenStoreDatabase(const fs::path& file, StoreAccess access, bool check) {
  OpenedDatabase result;
  std::string name = file.empty() ? ":memory:" : file.string();
  int flags = SQLITE_OPEN_READONLY;
  if (access == StoreAccess::ReadWrite) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access == StoreAccess::Immutable) {
    name = FileUri(file, "immutable=1");
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  const auto fail = [&](int failed, std::string why) {
    result.error = std::move(why);
    result.damaged = IsDamage(failed);
    // Closing must not fold the log into a file that is to be kept as it is.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    return result;
  };
  if (code != SQLITE_OK) return fail(code, ErrorText(db, code));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kStoreBusyWaitMs);
  if (access == StoreAccess::ReadWrite) {
    // Constant setup text only: no outside input ever reaches these strings.
    static constexpr const char* kSetup[] = {
        "PRAGMA journal_mode = WAL",
        // FULL syncs the log on every commit: an acknowledged write survives
        // losing power too, not only a killed process.
        "PRAGMA synchronous = FULL",
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
    };
    for (const char* sql : kSetup) {
      code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
      if (code != SQLITE_OK) return fail(code, ErrorText(db, code));
    }
  }
  // Reading the schema is what reaches the file (and, read-only, the log's
  // index) first; a file that cannot even do that is no use unchecked either.
  code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(code, ErrorText(db, code));
  if (check) {
    // A file can open and still be damaged inside; a quick check finds it
    // now rather than at the first save.
    sqlite3_stmt* quickCheck = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &quickCheck, nullptr);
    if (code != SQLITE_OK) return fail(code, ErrorText(db, code));
    code = sqlite3_step(quickCheck);
    std::string findings;
    if (code == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(quickCheck, 0))) != "ok") {
      findings = QuickCheckFindings(quickCheck);
    } else if (code != SQLITE_ROW) {
      findings = ErrorText(db, code);
    }
    sqlite3_finalize(quickCheck);
    if (!findings.empty()) return fail(code == SQLITE_ROW ? SQLITE_CORRUPT : code, findings);
  }
  result.db = db;
  return result;
}

bool MoveStoreAside(const fs::path& file, fs::path& aside, std::string& error) {
  aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  return true;
}

}  // namespace engine
