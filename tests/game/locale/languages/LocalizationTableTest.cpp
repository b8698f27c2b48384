/*
 * Covers the text table from raw rows to labels on screen. Most tests write a small private table
 * with UseTable, choose a column through Languages::Set, and read texts by key or through label
 * components. Localization, the row store with its own lookup, is tested directly, and the last
 * test reads the shipped table as plain text to hold it to the format that the lookups depend on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"
#include "game/locale/languages/LocaLabel.h"
#include "game/locale/languages/Localization.h"
#include "game/locale/languages/XLocalize.h"
#include "tests/game/locale/languages/LanguagesFixture.h"

namespace {

using game::Languages;
using game::XLocalization;
using languagestest::LanguagesTest;

// English, Russian, then seven more columns.
constexpr const char* kTable =
    "key|English|Russian|Spanish|Chinese|German|French|Portuguese|Italian|Japanese\n"
    "title|Quest||Misión|任务|Auftrag|Quête|Missão|Missione|クエスト\n"
    "hello|Hello|Привет|Hola|你好|Hallo|Bonjour|Olá|Ciao|こんにちは\n"
    "hello|Second|Второй|Segundo|第二|Zweite|Second|Segundo|Secondo|二番目\n";

// Key is set after the component has joined an active object, so callers run a frame before they
// expect the translated text.
engine::Text* MakeLabel(const std::string& key) {
  engine::GameObject* go = engine::GameObject::Create("Label " + key);
  engine::Text* text = go->AddComponent<engine::Text>();
  go->AddComponent<game::XLocalize>()->Key = key;
  return text;
}

TEST_F(LanguagesTest, AnEmptyTranslationIsEmptyByKeyButTheKeyThroughALabel) {
  UseTable(kTable);
  engine::GameObject* label = engine::GameObject::Create("Label");
  Languages::Set("English");
  EXPECT_EQ(XLocalization::Get("title"), "Quest");
  // The overload that takes an object is the one labels rely on. It differs from the plain lookup
  // only when the cell is empty, as the Russian title is below.
  EXPECT_EQ(XLocalization::Get(*label, "title"), "Quest");
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);

  Languages::Set("Russian");
  EXPECT_EQ(XLocalization::Get("title"), "");
  EXPECT_EQ(XLocalization::Get(*label, "title"), "title");
  // The exact list also proves that the plain lookup just above gave its empty text without a
  // warning.
  EXPECT_EQ(log_.Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"[Localization] Could not find the key title"});
  EXPECT_EQ(XLocalization::Get("no such key"), "no such key");
}

TEST_F(LanguagesTest, TheFirstLineOfAKeyWins) {
  UseTable(kTable);
  Languages::Set("German");
  EXPECT_EQ(XLocalization::Get("hello"), "Hallo");
}

TEST_F(LanguagesTest, AMissingTableWarnsAndEveryLookupGivesItsKey) {
  UseTable("");
  // UseTable always writes a file, so it is removed afterwards to leave a valid folder with no
  // table in it.
  std::filesystem::remove(root_ / "localization" / "loc.txt");
  Languages::Set("Russian");
  EXPECT_TRUE(log_.Contains("[Localization] Localization not found: localization/loc"));
  EXPECT_EQ(XLocalization::Get("hello"), "hello");
}

TEST_F(LanguagesTest, ChangingTheLanguageRetranslatesEveryLabelThatExists) {
  UseTable(kTable);
  Languages::Set("English");
  engine::Text* hello = MakeLabel("hello");
  engine::Text* gone = MakeLabel("title");
  Step();
  EXPECT_EQ(hello->text(), "Hello");
  // The destroyed label must also leave the set that a language change walks through; otherwise
  // the next Set would touch a dead object.
  engine::Destroy(&gone->gameObject());
  Step();

  Languages::Set("Japanese");
  // No frame is run after Set, so live labels are rewritten within the call.
  EXPECT_EQ(hello->text(), "こんにちは");
  Languages::Set("Spanish");
  EXPECT_EQ(hello->text(), "Hola");
}

TEST_F(LanguagesTest, ALocaLabelShowsItsKeyUnchanged) {
  UseTable(kTable);
  Languages::Set("Russian");
  engine::GameObject* go = engine::GameObject::Create("Loca");
  engine::Text* text = go->AddComponent<engine::Text>();
  go->AddComponent<game::LocaLabel>()->textKey = "hello";
  Step();
  // The table has a Russian text for this key, so showing the key means that no lookup took place.
  EXPECT_EQ(text->text(), "hello");
}

TEST(Localization, RowLookupsUseTheColumnAndRememberTheLastRow) {
  game::Localization& loc = game::Localization::Instance();
  // Column 2 is the third cell, with the key in cell 0: row a gives A1, and row short has only its
  // key. The rows without that cell would be read out of bounds if their size were not checked.
  loc.SetRows({{"a", "A0", "A1"}, {"b", "B0", ""}, {"short"}, {}}, 2);
  EXPECT_EQ(game::Localization::getText("a"), "A1");
  EXPECT_EQ(game::Localization::getText("a"), "A1") << "the remembered row answers the same";
  EXPECT_EQ(game::Localization::getText("b"), "b") << "an empty cell gives the key";
  EXPECT_EQ(game::Localization::getText("short"), "short") << "a row without the column is skipped";
  EXPECT_EQ(game::Localization::getText(""), "") << "an empty row is never read";
  loc.Clear();
  // Clear has to forget the remembered row too, or a would still be answered from it.
  EXPECT_EQ(game::Localization::getText("a"), "a");
}

TEST(ShippedTable, EveryKeyHasNineNonEmptyTranslationsOnOneLine) {
  std::ifstream file(std::string(HEROCITY_CONTENT_DIR) + "/localization/loc.txt", std::ios::binary);
  ASSERT_TRUE(file);
  std::string line;
  std::getline(file, line);  // header
  std::set<std::string> keys;
  int lineNumber = 1;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << lineNumber;
    std::vector<std::string> cells;
    std::stringstream cellStream(line);
    for (std::string cell; std::getline(cellStream, cell, '|');) cells.push_back(cell);
    // A key and nine texts make ten cells. getline yields no cell after a final separator, so a
    // line with an empty last translation gives nine and fails here, before the loop over the
    // cells.
    ASSERT_EQ(cells.size(), 10u) << "line " << lineNumber << ": " << line;
    // The first line of a key wins at run time, so a repeated key would hide its later texts
    // without any message.
    EXPECT_TRUE(keys.insert(cells[0]).second) << "key repeated: " << cells[0];
    for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_FALSE(cells[i].empty()) << cells[0] << " column " << i;
  }
  EXPECT_GT(keys.size(), 20u);
}

}  // namespace
