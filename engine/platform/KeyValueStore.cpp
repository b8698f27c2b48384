#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<KeyValueStore>& ProcessStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

// Errors that mean the file's content is unusable, as opposed to the file
// being unreachable (permissions, a full disk), where moving it aside would
// throw away a good save.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// How long a write waits for another connection's write lock. Ours are
// the only writes the store sees in normal play, so a lock held longer than
// a commit takes is another program (a second game, a tool) that will not
// let go soon; the frame must not stall for it, and one write at a time
// waits at most this long (later ones fail at once, see NoteLock).
constexpr int kBusyWaitMs = 50;

int Saturate(sqlite3_int64 v) {
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// "<file>.damaged-20260101-120000", with a counter if that name is taken.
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

// Moves the damaged file and its write-ahead log aside (kept for a bug
// report); the shared-memory index is only a cache and is dropped.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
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

}  // namespace

struct KeyValueStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, put, remove, removeAll, begin, commit, rollback}) sqlite3_finalize(s);
  }
  bool Prepare(sqlite3* db) {
    const auto prepare = [db](const char* sql, sqlite3_stmt*& out) {
      return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT value FROM kv WHERE key = ?1", get) &&
           prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   put) &&
           prepare("DELETE FROM kv WHERE key = ?1", remove) && prepare("DELETE FROM kv", removeAll) &&
           prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", commit) && prepare("ROLLBACK", rollback);
  }
};

// ---- opening -------------------------------------------------------------

sqlite3* KeyValueStore::OpenDatabase(const fs::path& file, std::string& error, bool& damaged) {
  sqlite3* db = nullptr;
  const std::string name = file.empty() ? ":memory:" : file.string();
  int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const auto fail = [&](int failed) -> sqlite3* {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(failed);
    damaged = IsDamage(failed);
    sqlite3_close(db);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyWaitMs);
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
    if (code != SQLITE_OK) return fail(code);
  }
  // A file can open and still be damaged inside; a quick check finds it now
  // rather than at the first save.
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (code != SQLITE_OK) return fail(code);
  code = sqlite3_step(check);
  const bool ok =
      code == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return fail(code == SQLITE_ROW ? SQLITE_CORRUPT : code);
  return db;
}

std::unique_ptr<KeyValueStore> KeyValueStore::FromDatabase(sqlite3* db, fs::path file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, std::move(file)));
  if (!store->statements_->Prepare(db)) {
    Log::Error(std::string("Save store: cannot prepare its statements: ") + sqlite3_errmsg(db));
    return nullptr;
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const fs::path& file) {
  std::string error;
  bool damaged = false;
  sqlite3* db = OpenDatabase(file, error, damaged);
  if (!db && damaged) {
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
      Log::Error("Save store " + file.string() + " is damaged (" + error + "); cannot move it aside: " + moveError);
      return nullptr;
    }
    Log::Error("Save store " + file.string() + " is damaged (" + error + "); moved it to " + aside.string() +
               " and started a fresh store");
    db = OpenDatabase(file, error, damaged);
  }
  if (!db) {
    Log::Error("Save store " + file.string() + " cannot be opened: " + error);
    return nullptr;
  }
  return FromDatabase(db, file);
}

std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory() {
  std::string error;
  bool damaged = false;
  sqlite3* db = OpenDatabase({}, error, damaged);
  std::unique_ptr<KeyValueStore> store = db ? FromDatabase(db, {}) : nullptr;
  if (!store) {
    // Only an out-of-memory process gets here; nothing can run after it.
    Log::Error("Save store: cannot create a memory store: " + error);
    std::terminate();
  }
  return store;
}

bool KeyValueStore::Open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::unique_ptr<KeyValueStore> store = OpenFile(dataDir / kFileName);
  if (!store) {
    Log::Error("Save store: the game runs without saving (memory store)");
    store = CreateInMemory();
  }
  const bool persistent = !store->inMemory();
  ProcessStore() = std::move(store);
  return persistent;
}

void KeyValueStore::OpenInMemory() { ProcessStore() = CreateInMemory(); }

KeyValueStore& KeyValueStore::Instance() {
  std::unique_ptr<KeyValueStore>& store = ProcessStore();
  if (!store) {
    Log::Info("Save store: none opened, using a memory store (nothing persists)");
    store = CreateInMemory();
  }
  return *store;
}

bool KeyValueStore::HasInstance() { return ProcessStore() != nullptr; }

KeyValueStore::Generation KeyValueStore::NextGeneration() {
  static std::atomic<Generation> next{1};
  return next++;
}

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file)
    : db_(db), statements_(std::make_unique<Statements>()), file_(std::move(file)), generation_(NextGeneration()) {}

KeyValueStore::~KeyValueStore() {
  statements_.reset();
  sqlite3_close(db_);
}

// ---- reads ---------------------------------------------------------------

namespace {

// Resets a statement when the read is done, so it holds no lock.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

sqlite3_stmt* KeyValueStore::Find(std::string_view key) {
  sqlite3_stmt* get = statements_->get;
  BindKey(get, key);
  const int code = sqlite3_step(get);
  if (code == SQLITE_ROW) return get;
  if (code != SQLITE_DONE) Log::Error("Save store: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  return nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Find(key);
  if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
  return Saturate(sqlite3_column_int64(row, 0));
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Find(key);
  if (!row) return fallback;
  const int type = sqlite3_column_type(row, 0);
  // An int set by hand (`kv set max_speed int 2`) reads as that number.
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return fallback;
  return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Find(key);
  if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(fallback);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view key) {
  ResetOnExit reset{statements_->get};
  std::optional<Value> value;
  sqlite3_stmt* row = Find(key);
  if (!row) return value;
  switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER:
      value.emplace(std::in_place_index<0>, Saturate(sqlite3_column_int64(row, 0)));
      break;
    case SQLITE_FLOAT:
      value.emplace(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(row, 0)));
      break;
    case SQLITE_TEXT:
      value.emplace(std::in_place_index<2>, reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
      break;
    default:
      break;
  }
  return value;
}

bool KeyValueStore::HasKey(std::string_view key) {
  ResetOnExit reset{statements_->get};
  return Find(key) != nullptr;
}

// ---- writes --------------------------------------------------------------

bool KeyValueStore::Exec(sqlite3_stmt* statement, const char* what) {
  ResetOnExit reset{statement};
  const int code = sqlite3_step(statement);
  NoteLock(code);
  if (code == SQLITE_DONE) return true;
  Log::Error(std::string("Save store: cannot ") + what + ": " + sqlite3_errmsg(db_));
  return false;
}

void KeyValueStore::NoteLock(int code) {
  const bool locked = (code & 0xff) == SQLITE_BUSY;
  if (locked == lockHeld_ || (!locked && code != SQLITE_DONE)) return;
  lockHeld_ = locked;
  // No waiting while the lock is known to be held: every blocked write
  // would otherwise cost the frame the whole wait.
  sqlite3_busy_timeout(db_, locked ? 0 : kBusyWaitMs);
  if (locked) {
    Log::Error("Save store " + file_.string() + " is locked by another program; writes fail until it lets go");
  } else {
    Log::Info("Save store " + file_.string() + " is writable again");
  }
}

// Outside a batch each statement is its own transaction, committed and
// synced by SQLite before step returns.
bool KeyValueStore::Write(sqlite3_stmt* statement, const char* what) {
  if (batchDepth_ > 0 && batchFailed_) {
    // Reset all the same: the caller bound values to it.
    ResetOnExit reset{statement};
    return false;
  }
  const bool ok = Exec(statement, what);
  if (!ok && batchDepth_ > 0) batchFailed_ = true;
  return ok;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  BindKey(statements_->put, key);
  sqlite3_bind_int64(statements_->put, 2, value);
  return Write(statements_->put, "write a value");
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  BindKey(statements_->put, key);
  sqlite3_bind_double(statements_->put, 2, static_cast<double>(value));
  return Write(statements_->put, "write a value");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  BindKey(statements_->put, key);
  sqlite3_bind_text(statements_->put, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  return Write(statements_->put, "write a value");
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  BindKey(statements_->remove, key);
  return Write(statements_->remove, "delete a value");
}

bool KeyValueStore::DeleteAll() {
  // The generation moves even if the delete fails: values read before the
  // wipe request must not be written back whatever the disk did.
  generation_ = NextGeneration();
  return Write(statements_->removeAll, "wipe the store");
}

void KeyValueStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  // A batch that cannot start stays open as a failed one: its writes are
  // refused rather than made one by one, which would break its promise of
  // all or nothing, and its Commit says so.
  batchBegun_ = Exec(statements_->begin, "start a batch");
  batchFailed_ = !batchBegun_;
}

bool KeyValueStore::EndBatch(bool commit) {
  if (!commit) batchFailed_ = true;
  if (--batchDepth_ > 0) return !batchFailed_;
  const bool begun = std::exchange(batchBegun_, false);
  if (begun && !batchFailed_ && Exec(statements_->commit, "commit a batch")) return true;
  if (begun) Exec(statements_->rollback, "roll back a batch");
  if (commit) Log::Error("Save store: a batch of writes was not saved");
  return false;
}

// ---- batches -------------------------------------------------------------

KeyValueStore::WriteBatch::WriteBatch(KeyValueStore& store)
    : store_(store), uncaught_(std::uncaught_exceptions()), open_(true) {
  store.BeginBatch();
}

KeyValueStore::WriteBatch::WriteBatch(KeyValueStore& store, Generation readAt)
    : store_(store), readAt_(readAt), uncaught_(std::uncaught_exceptions()) {
  if (stale()) return;
  open_ = true;
  store.BeginBatch();
}

KeyValueStore::WriteBatch::~WriteBatch() {
  if (open_) store_.EndBatch(std::uncaught_exceptions() == uncaught_);
}

bool KeyValueStore::WriteBatch::Commit() {
  if (!open_) return !stale() && saved_;
  open_ = false;
  saved_ = store_.EndBatch(true);
  return saved_;
}

void KeyValueStore::WriteBatch::SetInt(std::string_view key, int value) {
  if (!stale()) store_.SetInt(key, value);
}

void KeyValueStore::WriteBatch::SetFloat(std::string_view key, float value) {
  if (!stale()) store_.SetFloat(key, value);
}

void KeyValueStore::WriteBatch::SetString(std::string_view key, std::string_view value) {
  if (!stale()) store_.SetString(key, value);
}

}  // namespace engine
