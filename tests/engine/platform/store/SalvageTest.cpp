// A damaged store file is moved aside and what can still be read of it is
// kept in the fresh store, with the counts in the log.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

constexpr int kRows = 200;

std::string Key(int i) {
  char key[16];
  std::snprintf(key, sizeof key, "key%03d", i);
  return key;
}
// Long enough that the rows fill a few b-tree pages; every third an int, so
// that the types come back too.
KeyValueStore::Value ValueOf(int i) {
  if (i % 3 == 0) return i * 7;
  return "value " + std::to_string(i) + std::string(150, static_cast<char>('a' + i % 26));
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StoreSalvageTest : public StoreTest {
protected:
  void WriteRows() {
    auto store = KeyValueStore::OpenFile(File());
    KeyValueStore::WriteBatch batch(*store);
    for (int i = 0; i < kRows; ++i) {
      const KeyValueStore::Value value = ValueOf(i);
      if (const int* n = std::get_if<int>(&value)) {
        batch.SetInt(Key(i), *n);
      } else {
        batch.SetString(Key(i), std::get<std::string>(value));
      }
    }
    ASSERT_TRUE(batch.Commit());
    // Closing folds the log into the main file, where the pages are.
  }

  // 2,000 bytes of fixed noise at the start of each given page (1-based,
  // as SQLite counts them).
  void Scribble(const std::vector<int>& pages) {
    std::string bytes = ReadAll(File());
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    std::mt19937 noise(20261224);
    for (const int page : pages) {
      const std::size_t at = static_cast<std::size_t>(page - 1) * pageSize;
      ASSERT_LE(at + 2000, bytes.size()) << "page " << page;
      for (std::size_t i = 0; i < 2000; ++i) bytes[at + i] = static_cast<char>(noise() & 0xff);
    }
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
  }

  // The one error line's counts: kept, and lost (about).
  std::pair<int, int> LoggedCounts() {
    const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // "... kept N values, lost [about ]M"
    const std::string line = errors.empty() ? "" : errors.front();
    const std::size_t kept = line.find("kept ");
    const std::size_t lost = line.find(" values, lost ", kept);
    if (kept == std::string::npos || lost == std::string::npos) {
      ADD_FAILURE() << "no counts in " << ::testing::PrintToString(errors);
      return {-1, -1};
    }
    std::size_t lostAt = lost + std::string_view(" values, lost ").size();
    if (line.compare(lostAt, 6, "about ") == 0) lostAt += 6;
    return {std::atoi(line.c_str() + kept + 5), std::atoi(line.c_str() + lostAt)};
  }

  std::vector<std::filesystem::path> Aside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("test.db.damaged-") && !name.ends_with("-wal")) found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(StoreSalvageTest, ADamagedPageLosesOnlyItsOwnRowsAndTheCountsAreLogged) {
  struct Case {
    std::vector<int> pages;
    int atLeastKept;
  };
  // Page 3 holds the first keys, page 5 keys in the middle, page 9 the
  // last; with pages 4 and 7 both bad, the good pages between them are
  // found only by looking inside the unreadable range.
  const Case cases[] = {{{3}, 160}, {{5}, 160}, {{9}, 160}, {{4, 7}, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pages));
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    log_.Clear();
    WriteRows();
    Scribble(c.pages);
    const std::string damagedBytes = ReadAll(File());

    auto store = KeyValueStore::OpenFile(File());
    ASSERT_TRUE(store);
    const auto [kept, lost] = LoggedCounts();
    int present = 0;
    for (int i = 0; i < kRows; ++i) {
      const std::optional<KeyValueStore::Value> value = store->Get(Key(i));
      if (!value) continue;
      ++present;
      EXPECT_EQ(*value, ValueOf(i)) << Key(i);
    }
    EXPECT_EQ(kept, present);
    EXPECT_GE(kept, c.atLeastKept);
    EXPECT_LT(kept, kRows);  // the noise did destroy rows: the fixture bites
    // The loss is estimated from the pages' sizes: near the truth.
    EXPECT_NEAR(lost, kRows - kept, 15);
    EXPECT_TRUE(store->SetInt("after", 1));

    const std::vector<std::filesystem::path> aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside.front()), damagedBytes);  // kept as it was for a bug report
  }
}

TEST_F(StoreSalvageTest, AReopenedSalvagedStoreIsSoundAndKeepsTheRows) {
  WriteRows();
  Scribble({3});
  int kept = 0;
  {
    auto store = KeyValueStore::OpenFile(File());
    kept = LoggedCounts().first;
  }
  log_.Clear();
  auto store = KeyValueStore::OpenFile(File());
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  int present = 0;
  for (int i = 0; i < kRows; ++i) present += store->HasKey(Key(i));
  EXPECT_EQ(present, kept);
}

TEST_F(StoreSalvageTest, AFileThatIsNoDatabaseKeepsNothingAndSaysWhy) {
  std::ofstream(File(), std::ios::binary) << std::string(4096, 'x');
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("(file is not a database)"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("kept 0 values"), std::string::npos) << errors.front();
}

}  // namespace
