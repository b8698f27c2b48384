// Another program holding the store file's write lock: writes and batches
// report failure, nothing is half-written, and the store recovers once the
// lock is let go.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

// A second connection to the same file that holds the write lock while it
// lives, as another game or a tool in the middle of a write would.
class LockHolder {
public:
  explicit LockHolder(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot take the lock: " << sqlite3_errmsg(db_);
    }
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

private:
  sqlite3* db_ = nullptr;
};

TEST_F(StoreTest, ABatchThatCannotStartReportsFailureAndWritesNothing) {
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store->SetInt("PlayerXP", 100));
  ASSERT_TRUE(store->SetInt("PlayerLevel", 0));
  LockHolder lock(File());
  {
    KeyValueStore::WriteBatch batch(*store);
    batch.SetInt("PlayerXP", 5000);
    store->SetInt("PlayerLevel", 4);  // a direct write inside the scope belongs to the batch too
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(batch.Commit());  // asked again, the answer stays
  }
  const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  EXPECT_TRUE(log_.Contains("is locked by another program")) << ::testing::PrintToString(errors);
  EXPECT_TRUE(log_.Contains("a batch of writes was not saved")) << ::testing::PrintToString(errors);
  lock.Release();
  // The pair stays as it was: no write of the failed batch got through alone.
  EXPECT_EQ(store->GetInt("PlayerXP"), 100);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 0);
  auto reader = KeyValueStore::OpenFile(File());
  EXPECT_EQ(reader->GetInt("PlayerXP"), 100);
  EXPECT_EQ(reader->GetInt("PlayerLevel"), 0);
}

TEST_F(StoreTest, BlockedWritesFailWithAnErrorAndTheStoreRecoversWhenTheLockGoes) {
  auto store = KeyValueStore::OpenFile(File());
  LockHolder lock(File());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(store->SetInt("k" + std::to_string(i), i)) << i;
  // One line says the file is locked; then one per refused write.
  std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  int lockedLines = 0;
  for (const std::string& line : errors) lockedLines += line.find("locked by another program") != std::string::npos;
  EXPECT_EQ(lockedLines, 1) << ::testing::PrintToString(errors);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 21);

  lock.Release();
  EXPECT_TRUE(store->SetInt("k0", 7));
  EXPECT_TRUE(log_.Contains("is writable again"));
  KeyValueStore::WriteBatch batch(*store);
  batch.SetInt("k1", 8);
  EXPECT_TRUE(batch.Commit());
  auto reader = KeyValueStore::OpenFile(File());
  EXPECT_EQ(reader->GetInt("k0"), 7);
  EXPECT_EQ(reader->GetInt("k1"), 8);
  EXPECT_FALSE(reader->HasKey("k2"));
}

// An inner batch that failed dooms the outer one: its Commit must not say
// the writes were saved, and nothing of it is stored.
TEST_F(StoreTest, AnInnerBatchLeftByAnExceptionFailsTheOuterBatch) {
  auto store = KeyValueStore::OpenFile(File());
  store->SetInt("a", 0);
  {
    KeyValueStore::WriteBatch batch(*store);
    batch.SetInt("a", 1);
    try {
      KeyValueStore::WriteBatch inner(*store);
      inner.SetInt("b", 2);
      throw std::runtime_error("half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store->SetInt("c", 3));
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_TRUE(log_.Contains("a batch of writes was not saved"));
  EXPECT_EQ(store->GetInt("a"), 0);
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_TRUE(store->SetInt("c", 3));  // the next write is its own again
}

}  // namespace
