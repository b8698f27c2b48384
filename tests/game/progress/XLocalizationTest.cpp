/*
 * Checks text lookup by key against a small test table, and checks the shipped table for complete
 * translations. The localization state is static: a test sets filePath and langIndex, then Load or
 * SetLanguage reads the column for that index, and Get looks keys up in it. The base fixture
 * resets this state first, and the derived constructor then chooses the test table. Lookups that
 * pass an object also register it, which is how a language change reaches it later.
 */
#include "engine/core/GameObject.h"
#include "game/locale/XLocalization.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::XLocalization;
using progresstest::ProgressTest;

class XLocalizationTest : public ProgressTest {
protected:
  XLocalizationTest() { XLocalization::filePath = "tests/progress/loc"; }
};

TEST_F(XLocalizationTest, BeforeLoadingEveryLookupGivesItsKey) {
  EXPECT_EQ(XLocalization::Get("hello"), "hello");
  EXPECT_EQ(XLocalization::Get(*engine::GameObject::Create("label"), "hello"), "hello");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(XLocalizationTest, TheColumnOfTheLanguageIsReadAndTheFirstLineOfAKeyWins) {
  struct Case {
    int langIndex;
    const char* key;
    const char* text;
  };
  // An empty cell is a translation to empty text, but a line that has no cell for the language
  // gives the key back.
  const Case cases[] = {
      {0, "hello", "Hello"},
      {1, "hello", "Привет"},
      {8, "hello", "こんにちは"},
      {0, "key", "key"},
      {0, "empty", ""},
      {1, "empty", "Пусто"},
      {0, "short", "Only English"},
      {1, "short", "short"},  // no cell for the language: no translation
      {0, "nocells", "nocells"},
      {3, "missing", "missing"},
  };
  for (const Case& c : cases) {
    // The index has to be set before SetLanguage, which reads the column. The name passed there
    // does not select it: "Test" gives English, Russian or Japanese depending on the index.
    XLocalization::langIndex = c.langIndex;
    XLocalization::SetLanguage("Test");
    EXPECT_EQ(XLocalization::Get(c.key), c.text) << c.langIndex << " " << c.key;
  }
  EXPECT_EQ(XLocalization::language(), "Test");
}

TEST_F(XLocalizationTest, TheObjectFormWarnsForKeysWithoutTextAndRegistersItsObjectOnce) {
  XLocalization::Load();
  engine::GameObject* label = engine::GameObject::Create("label");
  EXPECT_EQ(XLocalization::Get(*label, "hello"), "Hello");
  // The plain form gives "" for this key, but the object form treats empty text as missing: it
  // warns and returns the key.
  EXPECT_EQ(XLocalization::Get(*label, "empty"), "empty");
  EXPECT_EQ(XLocalization::Get(*label, "unknown"), "unknown");
  EXPECT_EQ(log_.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"[Localization] Could not find the key empty",
                                      "[Localization] Could not find the key unknown"}));
  // Three lookups with the same object leave one entry.
  EXPECT_EQ(XLocalization::localizeObjects.size(), 1u);
}

TEST_F(XLocalizationTest, ALanguageChangeRelocalizesTheLivingRegisteredObjects) {
  engine::GameObject* kept = engine::GameObject::Create("kept");
  engine::GameObject* gone = engine::GameObject::Create("gone");
  // No table is loaded yet, but the lookup still registers its object for later language changes.
  XLocalization::Get(*kept, "hello");
  XLocalization::Get(*gone, "hello");
  engine::Destroy(gone);
  Step();
  std::vector<std::string> relocalized;
  engine::Subscription s = XLocalization::OnRelocalize.Subscribe(
      [&](engine::GameObject& o) { relocalized.push_back(o.name() + ":" + XLocalization::Get("hello")); });
  XLocalization::langIndex = 4;
  XLocalization::SetLanguage("German");
  // The handler already finds the German text, so the new column is in place before the event is
  // raised. The destroyed object is left out.
  EXPECT_EQ(relocalized, (std::vector<std::string>{"kept:Hallo"}));
}

TEST_F(XLocalizationTest, AMissingTableIsAWarningAndLookupsGiveTheirKeys) {
  XLocalization::filePath = "tests/progress/none";
  XLocalization::Load();
  EXPECT_TRUE(log_.Contains("[Localization] Localization not found: tests/progress/none"));
  EXPECT_FALSE(XLocalization::localizationLoaded);
  EXPECT_EQ(XLocalization::Get("hello"), "hello");
}

TEST_F(XLocalizationTest, TheShippedTableHasNineLanguagesForEveryAchievementText) {
  XLocalization::filePath = "localization/loc";
  game::AchievementsManager::LoadAchievements();
  // Indexes 0 to 8 are the nine language columns.
  for (int lang = 0; lang < 9; ++lang) {
    XLocalization::langIndex = lang;
    XLocalization::SetLanguage("any");
    for (const game::Achievement& a : game::AchievementsManager::achs) {
      // A lookup without a translation returns its key, so a result that differs from the key
      // shows that the table has an entry.
      EXPECT_NE(XLocalization::Get(a.name), a.name) << lang;
      EXPECT_NE(XLocalization::Get(a.description), a.description) << lang;
    }
  }
}

}  // namespace
