#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store: one SQLite file in the data dir,
// WAL mode, typed int / float / string values. Every write is committed
// (and synced) before the call returns, so an acknowledged write survives
// a crash; a WriteBatch makes many writes one transaction.
//
// A wipe wins: DeleteAll starts a new wipe generation. A component that
// loaded its values earlier carries the generation it read at and writes
// them back through a WriteBatch opened with it; after a wipe such a batch
// is stale and writes nothing, so old values never come back.
//
// One store is the process's store (Open / Instance). A save that cannot be
// written (a full disk, a read-only folder) opens read-only: it reads as it
// was and every write is refused with an error. Before Open, or when no
// file can be used at all, Instance is an in-memory store: the game runs,
// nothing persists, and an error line says so. IsSaving tells the two
// apart from a store that keeps what is written.
class KeyValueStore {
public:
  using Generation = std::uint64_t;
  using Value = std::variant<int, float, std::string>;

  // ---- the process's store ------------------------------------------------
  // Opens (creating if needed) the store file in `dataDir` and makes it the
  // process's store. A damaged file is moved aside and a fresh one started
  // with every value that can still be read from it. False when no file
  // could be used; the process then has a memory store. A save opened
  // read-only counts as used: IsSaving tells.
  static bool Open(const std::filesystem::path& dataDir);
  // Replaces the process's store with a fresh, empty memory store (tests).
  static void OpenInMemory();
  static KeyValueStore& Instance();
  // Whether a store was opened (or the memory fallback already made).
  static bool HasInstance();
  // The file name Open uses inside the data dir.
  static constexpr const char* kFileName = "herocity.db";

  // ---- separate stores (tests, tools) -----------------------------------
  // A save that cannot be written opens read-only. Null (error logged) when
  // the file can be neither written nor read, or is damaged and cannot be
  // moved aside.
  static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> CreateInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reads give `fallback` for an absent key or a value of another type
  // (an int reads as a float, nothing else converts).
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.0f);
  std::string GetString(std::string_view key, std::string_view fallback = {});
  // The stored value with its type, or none.
  std::optional<Value> Get(std::string_view key);
  bool HasKey(std::string_view key);
  // Every stored value in key order (a replay compares whole stores).
  void ForEach(const std::function<void(std::string_view key, const Value& value)>& visit);

  // Each returns true once the write is committed (false, with an error
  // line, when the disk refused it). Inside a batch that could not start or
  // already failed, a write is refused at once: it could not commit anyway.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Bumped by every DeleteAll; unique across all stores of the process, so
  // a generation read from a store that was since replaced is stale too.
  Generation generation() const { return generation_; }
  const std::filesystem::path& file() const { return file_; }  // empty in memory
  bool inMemory() const { return file_.empty(); }
  bool readOnly() const { return readOnly_; }
  // Whether what is written outlives the run: false for a memory store and
  // a read-only one (the player should be told, once).
  bool IsSaving() const { return !inMemory() && !readOnly_; }

  // One transaction for many writes, committed when the scope ends (rolled
  // back if it ends by an exception). Batches nest; the outermost commits.
  // Opened with a generation, the batch is stale when a wipe came after it
  // and then writes nothing.
  class WriteBatch {
  public:
    explicit WriteBatch(KeyValueStore& store);
    WriteBatch(KeyValueStore& store, Generation readAt);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // True from the first wipe after `readAt` on, even one inside the scope.
    bool stale() const { return readAt_ && *readAt_ != store_.generation(); }
    // Committed with the batch; dropped when stale.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // False when the transaction could not start or commit (error logged);
    // none of its writes is then stored. Inside an outer batch, false when
    // the outer batch can no longer commit.
    bool Commit();

  private:
    KeyValueStore& store_;
    std::optional<Generation> readAt_;
    int uncaught_;
    bool open_ = false;
    bool saved_ = false;
  };

private:
  struct Statements;

  KeyValueStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<KeyValueStore> FromDatabase(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<KeyValueStore> ReplaceDamaged(const std::filesystem::path& file, const std::string& reason);
  static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file, const std::string& writeError);
  static Generation NextGeneration();

  sqlite3_stmt* Find(std::string_view key);
  bool Write(sqlite3_stmt* statement, const char* what);
  bool Exec(sqlite3_stmt* statement, const char* what);
  // Another connection holding the write lock: the first write to meet it
  // waits a little, later ones fail at once until a write gets through.
  void NoteLock(int code);
  void RefuseReadOnly(const char* what) const;
  void BeginBatch();
  bool EndBatch(bool commit);

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  std::filesystem::path file_;
  Generation generation_;
  bool readOnly_;
  int batchDepth_ = 0;
  bool batchBegun_ = false;   // the outermost batch's transaction is open
  bool batchFailed_ = false;  // the outermost batch will not commit
  bool lockHeld_ = false;     // the last write found the file locked
};

}  // namespace engine
