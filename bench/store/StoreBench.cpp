// The store's durable writes and its reads beside raw sqlite3 prepared
// statements doing the same work on the same kind of file (WAL,
// synchronous FULL): the raw numbers are the floor the store is measured
// against. A durable write waits for the disk, which the real time shows
// and the process's CPU time beside it does not: the CPU column is what
// our layer itself adds.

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
  sqlite3_stmt* get = nullptr;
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
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &get, nullptr);
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(put);
    sqlite3_finalize(get);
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
  int Get(const std::string& key, int fallback) {
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int value = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : fallback;
    sqlite3_reset(get);
    return value;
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
BENCHMARK(BM_StoreSetInt)->MeasureProcessCPUTime()->UseRealTime();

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
BENCHMARK(BM_RawSqliteSetInt)->MeasureProcessCPUTime()->UseRealTime();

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
BENCHMARK(BM_StoreBatch20)->MeasureProcessCPUTime()->UseRealTime();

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
BENCHMARK(BM_RawSqliteBatch20)->MeasureProcessCPUTime()->UseRealTime();

// Reads of a key among the twenty a parameter save writes, on a file that
// holds them; nothing waits for the disk here.
void BM_StoreGetInt(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    auto store = engine::KeyValueStore::OpenFile(dir / "store.db");
    for (const std::string& key : BatchKeys()) store->SetInt(key, 7);
    const std::string& key = BatchKeys()[10];
    long sum = 0;
    for (auto _ : state) sum += store->GetInt(key, 0);
    if (sum != 7L * static_cast<long>(state.iterations())) state.SkipWithError("read a wrong value");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreGetInt)->MeasureProcessCPUTime();

void BM_RawSqliteGetInt(benchmark::State& state) {
  const fs::path dir = MakeDir();
  {
    RawStore raw(dir / "raw.db");
    for (const std::string& key : BatchKeys()) raw.Put(key, 7);
    const std::string& key = BatchKeys()[10];
    long sum = 0;
    for (auto _ : state) sum += raw.Get(key, 0);
    if (sum != 7L * static_cast<long>(state.iterations())) state.SkipWithError("read a wrong value");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RawSqliteGetInt)->MeasureProcessCPUTime();

}  // namespace
