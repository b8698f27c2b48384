// The store's durable writes beside raw sqlite3 prepared statements doing
// the same work on the same kind of file (WAL, synchronous FULL): the
// raw numbers are the floor the store is measured against.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeDir() {
  std::string pattern = (fs::temp_directory_path() / "herocity-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

const std::vector<std::string>& BatchKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < 20; ++i) k.push_back("inventarItem" + std::to_string(i) + "WhiteMan");
    return k;
  }();
  return keys;
}

// The raw floor: one connection, the same schema and pragmas, prepared once.
struct RawStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;

  explicit RawStore(const fs::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &put, nullptr);
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(put);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(db);
  }
  void Put(const std::string& key, int value) {
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(put, 2, value);
    if (sqlite3_step(put) != SQLITE_DONE) std::abort();
    sqlite3_reset(put);
  }
  static void Step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  }
};

void BM_StoreSetInt(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    auto store = engine::KeyValueStore::OpenFile(dir / "store.db");
    int i = 0;
    for (auto _ : state) store->SetInt("PlayerXP", ++i);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();

void BM_RawSqliteSetInt(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    RawStore raw(dir / "raw.db");
    const std::string key = "PlayerXP";
    int i = 0;
    for (auto _ : state) raw.Put(key, ++i);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RawSqliteSetInt)->UseRealTime();

void BM_StoreBatch20(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    auto store = engine::KeyValueStore::OpenFile(dir / "store.db");
    int i = 0;
    for (auto _ : state) {
      engine::KeyValueStore::WriteBatch batch(*store, store->generation());
      for (const std::string& key : BatchKeys()) batch.SetInt(key, ++i);
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreBatch20)->UseRealTime();

void BM_RawSqliteBatch20(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    RawStore raw(dir / "raw.db");
    int i = 0;
    for (auto _ : state) {
      RawStore::Step(raw.begin);
      for (const std::string& key : BatchKeys()) raw.Put(key, ++i);
      RawStore::Step(raw.commit);
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RawSqliteBatch20)->UseRealTime();

}  // namespace
