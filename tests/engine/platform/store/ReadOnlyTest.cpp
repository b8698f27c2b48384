// A save that cannot be written at start-up (a full disk, a read-only
// folder) is opened read-only: the progress shows, every write is refused
// with an error, and the store says it is not saving.

#include <signal.h>
#include <sys/resource.h>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

// No file may grow while it lives: to SQLite it looks like a full disk
// (it cannot size the log's index), and unlike a mounted full disk it needs
// no privileges. Permissions would not do: the tests may run as root.
class DiskFull {
public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(StoreTest, AStoreThatKeepsWritesSaysItIsSavingAMemoryStoreDoesNot) {
  EXPECT_TRUE(KeyValueStore::OpenFile(File())->IsSaving());
  EXPECT_FALSE(KeyValueStore::CreateInMemory()->IsSaving());
}

TEST_F(StoreTest, ASaveOnAFullDiskOpensReadOnlyAndRefusesEveryWrite) {
  const std::filesystem::path dataDir = dir_.path() / "data";
  ASSERT_TRUE(KeyValueStore::Open(dataDir));
  ASSERT_TRUE(KeyValueStore::Instance().SetInt("PlayerGold", 500));
  KeyValueStore::OpenInMemory();  // closes the file
  {
    DiskFull full;
    EXPECT_TRUE(KeyValueStore::Open(dataDir));
  }
  KeyValueStore& store = KeyValueStore::Instance();
  EXPECT_FALSE(store.inMemory());
  EXPECT_TRUE(store.readOnly());
  EXPECT_FALSE(store.IsSaving());
  EXPECT_EQ(store.GetInt("PlayerGold"), 500);  // the save shows, not an empty store
  const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors.front().find("opened it read-only, progress is not being saved"), std::string::npos)
      << errors.front();
  EXPECT_NE(errors.front().find("File too large"), std::string::npos) << errors.front();  // the system's reason

  log_.Clear();
  EXPECT_FALSE(store.SetInt("PlayerGold", 900));
  EXPECT_FALSE(store.DeleteKey("PlayerGold"));
  {
    KeyValueStore::WriteBatch batch(store);
    batch.SetInt("PlayerXP", 10);
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 4);  // each refusal says so, and the batch once more
  EXPECT_TRUE(log_.Contains("the store is read-only, progress is not being saved"));
  EXPECT_EQ(store.GetInt("PlayerGold"), 500);

  // With room again, the next start writes as usual; nothing refused came in.
  ASSERT_TRUE(KeyValueStore::Open(dataDir));
  EXPECT_TRUE(KeyValueStore::Instance().IsSaving());
  EXPECT_EQ(KeyValueStore::Instance().GetInt("PlayerGold"), 500);
  EXPECT_FALSE(KeyValueStore::Instance().HasKey("PlayerXP"));
  EXPECT_TRUE(KeyValueStore::Instance().SetInt("PlayerGold", 900));
  KeyValueStore::OpenInMemory();
}

TEST_F(StoreTest, WithoutASaveToShowAFullDiskGivesAMemoryStoreThatIsNotSaving) {
  {
    DiskFull full;
    EXPECT_FALSE(KeyValueStore::Open(dir_.path()));
  }
  EXPECT_TRUE(KeyValueStore::Instance().inMemory());
  EXPECT_FALSE(KeyValueStore::Instance().IsSaving());
  EXPECT_GE(log_.Count(engine::LogLevel::Error), 1);
  KeyValueStore::OpenInMemory();
}

}  // namespace
