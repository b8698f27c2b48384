/*
 * Checks what KeyValueStore::ForEach lists: each stored value once, with its type, ordered by key.
 * The tests write through the store, collect the visits into a vector and compare it whole, so
 * order and type count as well as content. One test goes around the store and edits the file
 * through SQLite itself.
 */
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

using Listed = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// Builds an owned std::string from each string_view key, so the list does not depend on the view
// after the callback returns.
Listed ListAll(KeyValueStore& store) {
  Listed out;
  store.ForEach([&](std::string_view key, const KeyValueStore::Value& value) { out.emplace_back(key, value); });
  return out;
}

TEST_F(StoreTest, ForEachVisitsEveryValueWithItsTypeInKeyOrder) {
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetString("b", std::string("x\0y", 3)));
  ASSERT_TRUE(store->SetInt("a", -3));
  ASSERT_TRUE(store->SetFloat("c", 0.25f));
  ASSERT_TRUE(store->SetInt("a", 4));  // an overwrite is listed once, with its last value
  // The index picks the alternative: 0 is int, 1 is float, 2 is string. A value of the right
  // number but the wrong type would therefore fail the comparison.
  const Listed expected = {{"a", KeyValueStore::Value(std::in_place_index<0>, 4)},
                           {"b", KeyValueStore::Value(std::in_place_index<2>, std::string("x\0y", 3))},
                           {"c", KeyValueStore::Value(std::in_place_index<1>, 0.25f)}};
  EXPECT_EQ(ListAll(*store), expected);
}

TEST_F(StoreTest, ForEachAfterDeletesListsOnlyWhatIsLeft) {
  auto store = KeyValueStore::CreateInMemory();
  ASSERT_TRUE(store->SetInt("gone", 1));
  ASSERT_TRUE(store->SetInt("kept", 2));
  ASSERT_TRUE(store->DeleteKey("gone"));
  ASSERT_EQ(ListAll(*store).size(), 1u);
  EXPECT_EQ(ListAll(*store)[0].first, "kept");
  ASSERT_TRUE(store->DeleteAll());
  EXPECT_TRUE(ListAll(*store).empty());
}

TEST_F(StoreTest, ForEachSkipsCellsOfATypeTheStoreNeverWrites) {
  auto store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("n", 1));
  // Closes the store's own connection before the file is edited from outside.
  store.reset();
  // Another program put a blob in the file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv(key, value) VALUES('blob', x'00ff')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  store = KeyValueStore::OpenFile(File());
  ASSERT_TRUE(store);
  const Listed listed = ListAll(*store);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, "n");
}

}  // namespace
