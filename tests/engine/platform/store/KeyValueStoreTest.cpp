/*
 * Checks the key-value store's contract on real files: typed reads with defaults, persistence,
 * nested and stale batches, recovery from damaged or empty files, and the process-wide instance.
 * Most tests open a store on the fixture's File(), write, and then read back through the same
 * store or a newly opened one. The fixture's log_ is where tests look for the errors and warnings
 * an opening reports. Scopes matter here: leaving one closes a store or ends a batch, and the
 * checks after it rely on that.
 */
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

TEST_F(StoreTest, TypedValuesRoundTripAndAbsentKeysReadTheCallersDefault) {
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("missing"));

  // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_TRUE(store->SetInt("i", -2147483647 - 1));
  EXPECT_TRUE(store->SetFloat("f", 0.1f));
  // The explicit length of 3 keeps the byte after the NUL; a plain literal would stop at "a".
  EXPECT_TRUE(store->SetString("s", std::string("a\0b", 3)));
  EXPECT_EQ(store->GetInt("i"), -2147483647 - 1);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);
  EXPECT_EQ(store->GetString("s"), std::string("a\0b", 3));
  EXPECT_TRUE(store->SetInt("i", 5));  // overwrite, not a second row
  EXPECT_EQ(store->GetInt("i"), 5);
}

// A mismatch is never converted: the string "12" read as an int gives the default -1, and so does
// the float 1.5. The one exception is an int read as a float, where 2 gives 2.0f.
TEST_F(StoreTest, AValueOfAnotherTypeReadsTheDefaultExceptIntAsFloat) {
  auto store = KeyValueStore::OpenFile(File());
  store->SetString("s", "12");
  store->SetFloat("f", 1.5f);
  store->SetInt("i", 2);
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("i", "x"), "x");
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store->GetFloat("i", -1.0f), 2.0f);
}

TEST_F(StoreTest, KeysAndValuesWithQuotesAndSqlAreStoredAsData) {
  const std::vector<std::string> texts = {
      "it's", "\"double\"", "x'); DROP TABLE kv; --", "' OR '1'='1", "%_*?", "line\nbreak", "Schlüssel ключ 鍵",
  };
  {
    auto store = KeyValueStore::OpenFile(File());
    // Each text is used once as a key and once as a value, so both positions are covered.
    for (const std::string& text : texts) {
      ASSERT_TRUE(store->SetString(text, text + "-value")) << text;
      ASSERT_TRUE(store->SetString("value-of-" + text, text)) << text;
    }
    store->SetInt("other", 1);
    // If this key were pasted into the SQL text, its OR would match every row; the surviving
    // "other" shows that it is compared as plain data.
    ASSERT_TRUE(store->DeleteKey("' OR '1'='1"));
    EXPECT_TRUE(store->HasKey("other"));  // the delete matched one key only
  }
  // The first store was closed at the end of its scope, so these reads come from the file.
  auto store = KeyValueStore::OpenFile(File());
  for (const std::string& text : texts) {
    EXPECT_EQ(store->GetString("value-of-" + text), text);
    if (text == "' OR '1'='1") {
      EXPECT_FALSE(store->HasKey(text));
    } else {
      EXPECT_EQ(store->GetString(text), text + "-value");
    }
  }
  EXPECT_EQ(store->GetInt("other"), 1);
}

TEST_F(StoreTest, ValuesPersistAcrossReopeningAndDeleteAllWipes) {
  {
    auto store = KeyValueStore::OpenFile(File());
    store->SetInt("a", 1);
    store->SetString("b", "two");
  }
  auto store = KeyValueStore::OpenFile(File());
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->GetString("b"), "two");
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
}

// Ending the inner batch commits nothing by itself. Both writes, including the one made directly
// on the store, stay invisible to the second connection until the outer scope ends.
TEST_F(StoreTest, WriteBatchCommitsAtTheEndOfItsScopeAndNests) {
  auto store = KeyValueStore::OpenFile(File());
  auto reader = KeyValueStore::OpenFile(File());  // another connection sees only commits
  {
    KeyValueStore::WriteBatch batch(*store);
    batch.SetInt("a", 1);
    {
      KeyValueStore::WriteBatch inner(*store);
      store->SetInt("b", 2);
    }
    EXPECT_FALSE(reader->HasKey("a"));
    EXPECT_FALSE(reader->HasKey("b"));
  }
  EXPECT_EQ(reader->GetInt("a"), 1);
  EXPECT_EQ(reader->GetInt("b"), 2);
}

TEST_F(StoreTest, AWriteBatchLeftByAnExceptionRollsBack) {
  auto store = KeyValueStore::OpenFile(File());
  store->SetInt("kept", 1);
  try {
    // The exception unwinds through the batch, whose destructor then rolls back instead of
    // committing. Both the overwrite of "kept" and the insert of "new" are undone.
    KeyValueStore::WriteBatch batch(*store);
    batch.SetInt("kept", 2);
    batch.SetInt("new", 3);
    throw std::runtime_error("half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("new"));
}

// A component saving on destroy after a wipe must not restore what it read.
TEST_F(StoreTest, AWipeWinsOverABatchOpenedWithAnEarlierGeneration) {
  auto store = KeyValueStore::OpenFile(File());
  store->SetInt("money", 500);
  // Taken before the read, so it marks the state that the value 500 belongs to; DeleteAll then
  // moves the store on to another generation.
  const KeyValueStore::Generation readAt = store->generation();
  const int money = store->GetInt("money");
  store->DeleteAll();
  {
    KeyValueStore::WriteBatch batch(*store, readAt);
    EXPECT_TRUE(batch.stale());
    // A stale batch drops its writes, so the old 500 does not come back when the scope ends.
    batch.SetInt("money", money);
  }
  EXPECT_FALSE(store->HasKey("money"));

  // The generation after the wipe is current again.
  KeyValueStore::WriteBatch fresh(*store, store->generation());
  EXPECT_FALSE(fresh.stale());
  fresh.SetInt("money", 1);
  EXPECT_TRUE(fresh.Commit());
  EXPECT_EQ(store->GetInt("money"), 1);
}

TEST_F(StoreTest, AWipeInsideABatchScopeStopsItsLaterWrites) {
  auto store = KeyValueStore::OpenFile(File());
  {
    // The batch is current when it opens and is overtaken only by the DeleteAll inside its scope.
    // "before" goes with the wipe, and "after" is refused because it comes later.
    KeyValueStore::WriteBatch batch(*store, store->generation());
    batch.SetInt("before", 1);
    store->DeleteAll();
    batch.SetInt("after", 2);
  }
  EXPECT_FALSE(store->HasKey("before"));
  EXPECT_FALSE(store->HasKey("after"));
}

// Two stores must not share a generation even when both have just been opened, or a component that
// read from one could write its values into the other.
TEST_F(StoreTest, GenerationsDifferBetweenStoresSoAReplacedStoreIsStale) {
  auto first = KeyValueStore::OpenFile(File());
  auto second = KeyValueStore::OpenFile(dir_.path() / "other.db");
  EXPECT_NE(first->generation(), second->generation());
  KeyValueStore::WriteBatch batch(*second, first->generation());
  EXPECT_TRUE(batch.stale());
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideWithAnErrorAndAFreshStoreStarts) {
  {
    std::ofstream junk(File(), std::ios::binary);
    // 4096 bytes of 'x' do not start with SQLite's file header, so the file cannot be read as a
    // database at all.
    junk << std::string(4096, 'x');
  }
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1);
  const std::string line = log_.Texts(engine::LogLevel::Error).front();
  EXPECT_NE(line.find(File().string()), std::string::npos) << line;
  EXPECT_NE(line.find("moved it to"), std::string::npos) << line;
  EXPECT_TRUE(store->SetInt("a", 1));
  EXPECT_EQ(store->GetInt("a"), 1);

  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    // The damaged file keeps its name as a prefix and stays in the same directory; its unchanged
    // size shows that it was moved and not rewritten.
    if (entry.path().filename().string().starts_with("test.db.damaged-")) {
      ++aside;
      EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);  // kept as it was
    }
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(StoreTest, ACorruptedPageInsideAValidFileIsFoundAtOpen) {
  {
    auto store = KeyValueStore::OpenFile(File());
    KeyValueStore::WriteBatch batch(*store);
    // 2000 values of 100 bytes are at least 200,000 bytes, far more than the three 4096-byte pages
    // needed below. The batch is declared after the store, so it is destroyed first and commits
    // while the store is still open.
    for (int i = 0; i < 2000; ++i) batch.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  {
    // Fold the log into the main file, then scribble over a b-tree page.
    auto store = KeyValueStore::OpenFile(File());
  }
  const auto size = std::filesystem::file_size(File());
  ASSERT_GT(size, 3 * 4096u);
  {
    std::fstream file(File(), std::ios::binary | std::ios::in | std::ios::out);
    // Offset 8192 is where the third 4096-byte page starts. SQLite counts pages from 1, which is
    // why the expected error names Page 3; the header in page 1 stays intact.
    file.seekp(2 * 4096);
    const std::string garbage(4096, '\x7f');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  std::error_code ec;
  // A leftover write-ahead log could supply a good copy of the overwritten page. The error code
  // keeps a log that is already gone from throwing.
  std::filesystem::remove(File().string() + "-wal", ec);
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The reason is the check's own finding, not the last call's "not an error".
  EXPECT_NE(errors.front().find("is damaged (quick_check: Page 3: "), std::string::npos) << errors.front();
  EXPECT_EQ(errors.front().find("not an error"), std::string::npos) << errors.front();
  EXPECT_TRUE(store->SetInt("a", 1));
}

TEST_F(StoreTest, AnEmptyStoreFileStartsFreshWithAWarning) {
  std::ofstream(File(), std::ios::binary).flush();
  ASSERT_EQ(std::filesystem::file_size(File()), 0u);
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  const std::vector<std::string> warnings = log_.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find(File().string() + " was empty"), std::string::npos) << warnings.front();
  EXPECT_TRUE(store->SetInt("a", 1));
  // Drops the warning from the first opening, so the last check sees only what reopening logs.
  log_.Clear();
  store = KeyValueStore::OpenFile(File());  // a store with content is no news
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(StoreTest, TheProcessStoreIsAMemoryStoreUntilOpenedThenTheFile) {
  // The instance is shared by the whole process, so the test starts from a known memory store and
  // goes back to one at the end.
  KeyValueStore::OpenInMemory();
  EXPECT_TRUE(KeyValueStore::HasInstance());
  EXPECT_TRUE(KeyValueStore::Instance().inMemory());
  ASSERT_TRUE(KeyValueStore::Open(dir_.path() / "data"));
  EXPECT_EQ(KeyValueStore::Instance().file(), dir_.path() / "data" / KeyValueStore::kFileName);
  KeyValueStore::Instance().SetInt("PlayerXP", 1400);
  // Opens the same directory again, so the value below has to come from the file.
  ASSERT_TRUE(KeyValueStore::Open(dir_.path() / "data"));
  EXPECT_EQ(KeyValueStore::Instance().GetInt("PlayerXP"), 1400);
  KeyValueStore::OpenInMemory();
}

TEST_F(StoreTest, AnUnusableDataDirFallsBackToAMemoryStoreWithAnError) {
  const std::filesystem::path notADir = dir_.path() / "file";
  std::ofstream(notADir) << "x";
  // The path names a regular file, so no data directory can be made there. Open returns false, yet
  // Instance() still gives a store that accepts writes, in memory only.
  EXPECT_FALSE(KeyValueStore::Open(notADir));
  EXPECT_TRUE(KeyValueStore::Instance().inMemory());
  EXPECT_GE(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(KeyValueStore::Instance().SetInt("a", 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(notADir));  // nothing moved aside
  KeyValueStore::OpenInMemory();
}

}  // namespace
