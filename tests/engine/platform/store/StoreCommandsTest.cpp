/*
 * Runs kv console commands as text and checks both the reply line and what the shared store holds
 * afterwards. The fixture's constructor registers the commands and opens an in-memory store before
 * each test body, so no test here needs a file.
 */
#include "engine/core/Console.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/StoreCommands.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::Console;
using engine::KeyValueStore;

class StoreCommandsTest : public storetest::StoreTest {
protected:
  StoreCommandsTest() {
    engine::RegisterStoreCommands();
    KeyValueStore::OpenInMemory();
  }
};

TEST_F(StoreCommandsTest, SetThenGetShowsEachTypedValueAndNoneForAbsentKeys) {
  struct Case {
    const char* set;
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"kv set PlayerXP int 1400", "PlayerXP", "1400"},
      {"kv set max_speedWhiteMan float 1.25", "max_speedWhiteMan", "1.25"},
      {"kv set name string Big Hero  6", "name", "Big Hero  6"},
      {"kv set quote string it's'; DROP TABLE kv", "quote", "it's'; DROP TABLE kv"},
  };
  for (const Case& c : cases) {
    // rfind with position 0 can match only at the very start, so this says the reply does not
    // begin with "error".
    EXPECT_EQ(Console::Execute(c.set).rfind("error", 0), std::string::npos) << c.set;
    EXPECT_EQ(Console::Execute(std::string("kv get ") + c.key), c.shown) << c.set;
  }
  EXPECT_EQ(Console::Execute("kv get nothing"), "none");
  EXPECT_EQ(KeyValueStore::Instance().GetInt("PlayerXP"), 1400);
}

TEST_F(StoreCommandsTest, BadArgumentsGiveOneErrorLineAndWriteNothing) {
  // A value that is no int, an unaccepted type, a missing value, a word too many and a missing
  // key. The set lines all name key a, so one HasKey check covers them.
  for (const char* line : {"kv set a int x", "kv set a bool 1", "kv set a int", "kv set a float 1 2", "kv get"}) {
    EXPECT_EQ(Console::Execute(line).rfind("error: ", 0), 0u) << line;
  }
  EXPECT_FALSE(KeyValueStore::Instance().HasKey("a"));
}

TEST_F(StoreCommandsTest, WipeDeletesEverything) {
  KeyValueStore::Instance().SetInt("PlayerGold", 10);
  EXPECT_EQ(Console::Execute("kv wipe"), "store wiped");
  EXPECT_EQ(Console::Execute("kv get PlayerGold"), "none");
}

}  // namespace
