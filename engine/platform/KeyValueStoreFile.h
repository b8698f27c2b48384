#pragma once

// How the save store reaches its file: opening and checking it, read-write
// or, when it cannot be written, read-only; moving a damaged one aside.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// How long a write waits for another connection's write lock. Ours are the
// only writes the store sees in normal play, so a lock held longer than a
// commit takes belongs to another program (a second game, a tool) that will
// not let go soon: the frame must not stall for it.
inline constexpr int kStoreBusyWaitMs = 50;

enum class StoreAccess {
  ReadWrite,  // created if missing; an empty path gives a memory database
  ReadOnly,   // through the write-ahead log, which needs its index file
  Immutable,  // the main file alone, for when not even the index can be made
};

struct OpenedDatabase {
  sqlite3* db = nullptr;  // null on failure
  std::string error;      // why it failed, in SQLite's and the system's words
  // The content is unusable, as opposed to the file being unreachable
  // (permissions, a full disk), where moving it aside would throw away a
  // good save.
  bool damaged = false;
};

// With `check`, a file whose quick check fails is reported damaged.
OpenedDatabase OpenStoreDatabase(const std::filesystem::path& file, StoreAccess access, bool check = true);

// Moves `file` and its write-ahead log to "<file>.damaged-<UTC time>" (kept
// for a bug report); the log's index is only a cache and is dropped.
bool MoveStoreAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

}  // namespace engine
