/*
 * Keeps typed values in the SQLite table kv, read and written through statements prepared once per
 * connection. Opening falls back step by step: read-write, a fresh file with salvaged values if
 * the old one is damaged, read-only, and finally memory. Reads go through Find, which leaves the
 * shared statement on its row until a guard resets it. Writes bind their values and pass through
 * Write, which turns them away for a read-only store or a failed batch, and then Exec, which runs
 * them and tracks the file lock. Batches share one depth counter, and only the outermost touches
 * the transaction.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <atomic>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStoreFile.h"
#include "engine/platform/KeyValueStoreSalvage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The one place the process's store lives. Assigning to it destroys the previous store, so a
// reference from Instance must not be kept across Open or OpenInMemory.
std::unique_ptr<KeyValueStore>& ProcessStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

// SQLite integers have 64 bits, so another program may have stored more than an int holds;
// 3000000000 reads as 2147483647 instead of wrapping.
int Saturate(sqlite3_int64 v) {
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// A stored cell as the store's typed value; none for a type the store never
// writes (a blob or NULL put there by another program).
std::optional<KeyValueStore::Value> ColumnValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return KeyValueStore::Value(std::in_place_index<0>, Saturate(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT:
      return KeyValueStore::Value(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(row, column)));
    case SQLITE_TEXT:
      // Copies the text, because SQLite's pointer is only good until the statement moves on or is
      // reset. The explicit length keeps embedded zero bytes.
      return KeyValueStore::Value(std::in_place_index<2>,
                                  reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    default:
      return std::nullopt;
  }
}

}  // namespace

// Owns the connection's prepared statements. They start null, so a set that was only partly
// prepared can still be destroyed: finalizing null does nothing.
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
    // The persistent flag tells SQLite the statement will be kept and reused for long.
    const auto prepare = [db](const char* sql, sqlite3_stmt*& out) {
      return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    // The chain stops at the first failure, so sqlite3_errmsg still describes it. BEGIN IMMEDIATE
    // takes the write lock at the start, so a batch meets another writer there and not halfway
    // through its writes.
    return prepare("SELECT value FROM kv WHERE key = ?1", get) &&
           prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   put) &&
           prepare("DELETE FROM kv WHERE key = ?1", remove) && prepare("DELETE FROM kv", removeAll) &&
           prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", commit) && prepare("ROLLBACK", rollback);
  }
};

// ---- opening -------------------------------------------------------------

std::unique_ptr<KeyValueStore> KeyValueStore::FromDatabase(sqlite3* db, fs::path file) {
  // The store owns `db` from here on, so returning null after a failed Prepare also closes the
  // connection. The message is logged while that connection is still open.
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, std::move(file)));
  if (!store->statements_->Prepare(db)) {
    Log::Error(std::string("Save store: cannot prepare its statements: ") + sqlite3_errmsg(db));
    return nullptr;
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const fs::path& file) {
  std::error_code ec;
  // Both facts are taken before opening, since a read-write open may create the file. An empty
  // file holds no progress, so it is not worth the read-only fallback.
  const bool existed = fs::is_regular_file(file, ec);
  const bool wasEmpty = existed && fs::file_size(file, ec) == 0;
  OpenedDatabase opened = OpenStoreDatabase(file, StoreAccess::ReadWrite);
  if (opened.damaged) return ReplaceDamaged(file, opened.error);
  // A save that cannot be written (a full disk, a read-only folder) is still
  // the player's progress: show it rather than an empty memory store.
  if (!opened.db && existed && !wasEmpty) return OpenReadOnly(file, opened.error);
  if (!opened.db) {
    Log::Error("Save store " + file.string() + " cannot be opened: " + opened.error);
    return nullptr;
  }
  if (wasEmpty) Log::Warning("Save store " + file.string() + " was empty (0 bytes); started a fresh store");
  return FromDatabase(opened.db, file);
}

// The order matters: the damaged file must leave its path before a fresh store can be created
// there, and its values are then copied from the new location. If the move fails, nothing is
// created and null is returned.
std::unique_ptr<KeyValueStore> KeyValueStore::ReplaceDamaged(const fs::path& file, const std::string& reason) {
  const std::string damaged = "Save store " + file.string() + " is damaged (" + reason + ")";
  fs::path aside;
  std::string error;
  if (!MoveStoreAside(file, aside, error)) {
    Log::Error(damaged + "; cannot move it aside: " + error);
    return nullptr;
  }
  OpenedDatabase fresh = OpenStoreDatabase(file, StoreAccess::ReadWrite);
  if (!fresh.db) {
    Log::Error(damaged + "; moved it to " + aside.string() + " but cannot start a fresh store: " + fresh.error);
    return nullptr;
  }
  // How much was salvaged only affects the log line; the fresh store is used either way.
  const SalvageResult salvaged = SalvageStore(aside, fresh.db);
  Log::Error(damaged + "; moved it to " + aside.string() +
             " and started a fresh store with what could be read: " + salvaged.Describe());
  return FromDatabase(fresh.db, file);
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const fs::path& file, const std::string& writeError) {
  OpenedDatabase opened = OpenStoreDatabase(file, StoreAccess::ReadOnly);
  std::string missing;
  // A file found damaged is not tried again; only an open that failed for another reason gets the
  // second attempt.
  if (!opened.db && !opened.damaged) {
    // Not even the log's index could be made: the main file alone is the
    // save as of the last clean exit.
    opened = OpenStoreDatabase(file, StoreAccess::Immutable);
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    // A non-empty write-ahead log holds writes that may not be in the main file yet, so the error
    // line names it.
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0)
      missing = "; its latest writes, in " + wal.string() + ", cannot be read";
  }
  if (!opened.db) {
    Log::Error("Save store " + file.string() + " cannot be written (" + writeError + ") nor read (" + opened.error +
               ")");
    return nullptr;
  }
  Log::Error("Save store " + file.string() + " cannot be written (" + writeError +
             "); opened it read-only, progress is not being saved" + missing);
  return FromDatabase(opened.db, file);
}

// The empty path ends up in file_, and that is what inMemory() tests.
std::unique_ptr<KeyValueStore> KeyValueStore::CreateInMemory() {
  OpenedDatabase opened = OpenStoreDatabase({}, StoreAccess::ReadWrite);
  std::unique_ptr<KeyValueStore> store = opened.db ? FromDatabase(opened.db, {}) : nullptr;
  if (!store) {
    // Only an out-of-memory process gets here; nothing can run after it.
    Log::Error("Save store: cannot create a memory store: " + opened.error);
    std::terminate();
  }
  return store;
}

bool KeyValueStore::Open(const fs::path& dataDir) {
  std::error_code ec;
  // The error is not looked at here: without a usable folder OpenFile fails too, and the memory
  // store takes over.
  fs::create_directories(dataDir, ec);
  std::unique_ptr<KeyValueStore> store = OpenFile(dataDir / kFileName);
  if (!store) {
    Log::Error("Save store: the game runs without saving (memory store)");
    store = CreateInMemory();
  }
  // Asked before the move, which leaves `store` null. A read-only store has a file, so it gives
  // true.
  const bool persistent = !store->inMemory();
  ProcessStore() = std::move(store);
  return persistent;
}

void KeyValueStore::OpenInMemory() { ProcessStore() = CreateInMemory(); }

// Makes a memory store on first use if none exists, so callers always get a valid reference. A
// later Open replaces it, along with anything written to it.
KeyValueStore& KeyValueStore::Instance() {
  std::unique_ptr<KeyValueStore>& store = ProcessStore();
  if (!store) {
    Log::Info("Save store: none opened, using a memory store (nothing persists)");
    store = CreateInMemory();
  }
  return *store;
}

// Only looks, so unlike Instance it does not create a store.
bool KeyValueStore::HasInstance() { return ProcessStore() != nullptr; }

KeyValueStore::Generation KeyValueStore::NextGeneration() {
  // The counter is shared by all stores, and atomic so two threads cannot draw the same number.
  // The first store gets 1, and its first DeleteAll gets 2 if no other store was made in between.
  static std::atomic<Generation> next{1};
  return next++;
}

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file)
    : db_(db),
      statements_(std::make_unique<Statements>()),
      file_(std::move(file)),
      generation_(NextGeneration()),
      readOnly_(sqlite3_db_readonly(db, "main") == 1) {}

KeyValueStore::~KeyValueStore() {
  // Statements must be finalized before the close: sqlite3_close refuses a connection that still
  // has some and would leave it open. Left to member destruction, they would go only after this
  // body.
  statements_.reset();
  sqlite3_close(db_);
}

// ---- reads ---------------------------------------------------------------

namespace {

// Resets a statement when the read is done, so it holds no lock.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    // Reset comes first to end the read. Clearing the bindings then drops pointers into the
    // caller's memory, which BindKey passes without a copy.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// SQLITE_STATIC means SQLite keeps the pointer, so the key must stay alive until the bindings are
// cleared. Passing the length lets a view work without a terminating zero.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

// Returns the shared `get` statement standing on its row, so the caller must declare a ResetOnExit
// before calling and finish with the row before the next lookup. A read error is logged and then
// looks like an absent key.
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
  // The type is checked first because SQLite would convert by itself and read a stored 2.7 as 2;
  // here that gives the fallback.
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
  // The string is built before the guard resets the statement and invalidates `text`.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view key) {
  ResetOnExit reset{statements_->get};
  sqlite3_stmt* row = Find(key);
  return row ? ColumnValue(row, 0) : std::nullopt;
}

// Uses a statement of its own, so `visit` may read other keys through the shared one without
// disturbing the walk. The key view is valid only during the call. Cells of a type ColumnValue
// does not know are skipped.
void KeyValueStore::ForEach(const std::function<void(std::string_view key, const Value& value)>& visit) {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &rows, nullptr) != SQLITE_OK) {
    Log::Error(std::string("Save store: cannot list its keys: ") + sqlite3_errmsg(db_));
    return;
  }
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const std::optional<Value> value = ColumnValue(rows, 1);
    if (!value) continue;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    visit(std::string_view(key, static_cast<std::size_t>(sqlite3_column_bytes(rows, 0))), *value);
  }
  sqlite3_finalize(rows);
}

bool KeyValueStore::HasKey(std::string_view key) {
  ResetOnExit reset{statements_->get};
  // Looks for the row only, so it is true even for a cell whose type makes Get return none. A
  // failed read counts as absent.
  return Find(key) != nullptr;
}

// ---- writes --------------------------------------------------------------

bool KeyValueStore::Exec(sqlite3_stmt* statement, const char* what) {
  // The guard acts at return, after the error message has been read.
  ResetOnExit reset{statement};
  const int code = sqlite3_step(statement);
  NoteLock(code);
  // These statements yield no rows, so SQLITE_DONE is the only success.
  if (code == SQLITE_DONE) return true;
  Log::Error(std::string("Save store: cannot ") + what + ": " + sqlite3_errmsg(db_));
  return false;
}

void KeyValueStore::NoteLock(int code) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT is
  // 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
  const bool locked = (code & 0xff) == SQLITE_BUSY;
  // Acts only when the lock state changes, so busy, busy, done logs one error and one recovery.
  // Other failures, such as a full disk, say nothing about the lock and leave the state alone.
  if (locked == lockHeld_ || (!locked && code != SQLITE_DONE)) return;
  lockHeld_ = locked;
  // No waiting while the lock is known to be held: every blocked write
  // would otherwise cost the frame the whole wait.
  sqlite3_busy_timeout(db_, locked ? 0 : kStoreBusyWaitMs);
  if (locked) {
    Log::Error("Save store " + file_.string() + " is locked by another program; writes fail until it lets go");
  } else {
    Log::Info("Save store " + file_.string() + " is writable again");
  }
}

// Outside a batch each statement is its own transaction, committed and
// synced by SQLite before step returns.
bool KeyValueStore::Write(sqlite3_stmt* statement, const char* what) {
  // A batch that failed says so once, when it ends; a read-only store says
  // so at every write outside a batch.
  const bool inFailedBatch = batchDepth_ > 0 && batchFailed_;
  if (inFailedBatch || readOnly_) {
    if (!inFailedBatch) RefuseReadOnly(what);
    // Exec would normally clear the bindings; this path skips it, and the statement would keep
    // pointers to the caller's key and value.
    ResetOnExit reset{statement};  // the caller bound values to it
    return false;
  }
  const bool ok = Exec(statement, what);
  // One failed write condemns the whole batch: later writes are refused and the end rolls back, so
  // no partial set is stored.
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
  // Widening to double is exact, so GetFloat's cast back gives the same float.
  sqlite3_bind_double(statements_->put, 2, static_cast<double>(value));
  return Write(statements_->put, "write a value");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  BindKey(statements_->put, key);
  // No copy is needed, because Write runs the statement and clears its bindings before returning.
  sqlite3_bind_text(statements_->put, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  return Write(statements_->put, "write a value");
}

// Deleting an absent key still succeeds, since the statement completes without touching a row.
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

void KeyValueStore::RefuseReadOnly(const char* what) const {
  Log::Error(std::string("Save store: cannot ") + what + ": the store is read-only, progress is not being saved");
}

void KeyValueStore::BeginBatch() {
  // Nested batches only raise the depth; they join the outer transaction and its failed state.
  if (batchDepth_++ > 0) return;
  // A batch that cannot start stays open as a failed one: its writes are
  // refused rather than made one by one, which would break its promise of
  // all or nothing, and its Commit says so.
  if (readOnly_) RefuseReadOnly("start a batch");
  batchBegun_ = !readOnly_ && Exec(statements_->begin, "start a batch");
  batchFailed_ = !batchBegun_;
}

// Each BeginBatch needs exactly one EndBatch. If an inner batch ends with commit false,
// batchFailed_ is set and the depth drops from 2 to 1; the outer EndBatch(true) then rolls
// everything back and returns false.
bool KeyValueStore::EndBatch(bool commit) {
  if (!commit) batchFailed_ = true;
  if (--batchDepth_ > 0) return !batchFailed_;
  // Clears the flag while keeping its old value, so the next batch starts clean.
  const bool begun = std::exchange(batchBegun_, false);
  if (begun && !batchFailed_ && Exec(statements_->commit, "commit a batch")) return true;
  // A commit that failed, for example on a lock, can leave the transaction open, and the next
  // BEGIN would then fail.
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
  // open_ stays false, so neither Commit nor the destructor ends a batch that was never begun.
  if (stale()) return;
  open_ = true;
  store.BeginBatch();
}

KeyValueStore::WriteBatch::~WriteBatch() {
  // Compares counts instead of testing for any exception, so a batch made during unwinding can
  // still commit: 1 at the start and 1 at the end is a normal exit, while 0 then 1 means this
  // scope is being left by an exception.
  if (open_) store_.EndBatch(std::uncaught_exceptions() == uncaught_);
}

bool KeyValueStore::WriteBatch::Commit() {
  // A repeated Commit gives the first result again, unless a wipe has since made the batch stale.
  if (!open_) return !stale() && saved_;
  // Cleared first so the destructor does not end the batch a second time.
  open_ = false;
  saved_ = store_.EndBatch(true);
  return saved_;
}

void KeyValueStore::WriteBatch::SetInt(std::string_view key, int value) {
  // Staleness is checked at each write because a wipe can happen inside the scope. The result can
  // be dropped: a failure stays in batchFailed_ and comes out of Commit.
  if (!stale()) store_.SetInt(key, value);
}

void KeyValueStore::WriteBatch::SetFloat(std::string_view key, float value) {
  if (!stale()) store_.SetFloat(key, value);
}

void KeyValueStore::WriteBatch::SetString(std::string_view key, std::string_view value) {
  if (!stale()) store_.SetString(key, value);
}

}  // namespace engine
