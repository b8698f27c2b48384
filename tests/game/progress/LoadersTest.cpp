/*
 * Runs the XML, CSV and JSON loaders over small resource files and over text given in place. The
 * common rule is that an absent resource gives an empty or default result, while a file that
 * exists but cannot be read as the requested type throws DataFileError. Tests that read files use
 * ProgressTest, whose constructor points the resource root at the content directory. The plain
 * TEST cases work on strings, apart from one CSV path that is meant to be absent.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/progress/Achievement.h"
#include "game/progress/CSVReader.h"
#include "game/progress/DataFileError.h"
#include "game/progress/ItemInfo.h"
#include "game/progress/JSONSerialiser.h"
#include "game/progress/PlayerLevelsInfo.h"
#include "game/progress/XmlParse.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::Achievement;
using game::DataFileError;
using game::PlayerLevelsInfo;
using game::XmlParse;
using progresstest::ProgressTest;

TEST_F(ProgressTest, MissingResourcesGiveAnEmptyListOrTheClassDefaultsWithoutAMessage) {
  EXPECT_TRUE(XmlParse("xml/nowhere").Load<std::vector<Achievement>>().empty());
  const PlayerLevelsInfo info = XmlParse("xml/nowhere").Load<PlayerLevelsInfo>();
  EXPECT_EQ(info.levelAMod, 100);
  EXPECT_EQ(info.levelBMod, 500);
  EXPECT_EQ(info.goldBMod, 50);
  // XmlParse stays silent about an absent resource, unlike ItemInfo further down, which logs it.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ProgressTest, AbsentElementsKeepTheirDefaultsAndUnknownElementsAreSkipped) {
  const auto achs = XmlParse("tests/progress/partial").Load<std::vector<Achievement>>();
  ASSERT_EQ(achs.size(), 2u);
  const Achievement& a = achs[0];
  EXPECT_EQ(a.id, "only-id");
  EXPECT_EQ(a.maxProgress, 20);
  // The text defaults are the field names themselves, so a missing name reads back as "name" and
  // an empty element has the id "id".
  EXPECT_EQ(a.name, "name");
  EXPECT_EQ(a.description, "description");
  EXPECT_FALSE(a.repeated);
  EXPECT_EQ(a.calculatingMethod, game::CalculatingMethod::MANUAL);
  EXPECT_EQ(a.progressPow, 2);
  EXPECT_EQ(a.xpAMod, 1);
  ASSERT_EQ(a.achLevels.size(), 2u);
  EXPECT_EQ(a.achLevels[0].progress, 3);
  EXPECT_EQ(a.achLevels[0].xp, 0);
  EXPECT_EQ(a.achLevels[1].xp, 7);
  EXPECT_EQ(achs[1].id, "id");  // an empty element is a default achievement

  // The same file appears in the next test as a wrong root element: it is valid for
  // PlayerLevelsInfo but not for a list of achievements.
  const PlayerLevelsInfo info = XmlParse("tests/progress/levels_partial").Load<PlayerLevelsInfo>();
  EXPECT_EQ(info.levelAMod, 200);
  EXPECT_EQ(info.levelPow, 1);
  EXPECT_EQ(info.levelBMod, 500);
}

TEST_F(ProgressTest, BrokenFilesFailTheLoadNamingTheResourceFileAndProblem) {
  struct Case {
    const char* resource;
    // Part of the expected message. Positions in the element path count from zero, so
    // Achievement[1] is the second achievement in the file.
    const char* mentions;
  };
  const Case cases[] = {
      {"tests/progress/malformed", "line 5: malformed XML"},
      {"tests/progress/badnumber", "line 8: ArrayOfAchievement/Achievement[1]/maxProgress: '12abc' is not an integer"},
      {"tests/progress/badenum", "calculatingMethod: 'MAGIC' is not a known name"},
      {"tests/progress/badbool", "repeated: 'yes' is not true or false"},
      {"tests/progress/negativeprogress",
       "line 8: ArrayOfAchievement/Achievement[0]/achLevels/AchievementLevel[1]/progress: '-1' is below 0"},
      {"tests/progress/negativemaxprogress", "line 5: ArrayOfAchievement/Achievement[0]/maxProgress: '-5' is below 0"},
      {"tests/progress/levels_partial", "the root element is 'PlayerLevelsInfo', expected 'ArrayOfAchievement'"},
  };
  for (const Case& c : cases) {
    try {
      XmlParse(c.resource).Load<std::vector<Achievement>>();
      // Reached only if Load returned without throwing. ADD_FAILURE records this and lets the loop
      // go on to the remaining files.
      ADD_FAILURE() << c.resource << " loaded";
    } catch (const DataFileError& e) {
      const std::string what = e.what();
      // With position 0, rfind can match only at the very start, so a result of 0 means that the
      // message begins with this text.
      EXPECT_EQ(what.rfind("Cannot load " + std::string(c.resource) + " from ", 0), 0u) << what;
      EXPECT_NE(what.find(std::string(c.resource) + ".xml"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

TEST_F(ProgressTest, SavedTablesLoadBackFieldForField) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "herocity-progress-save";
  std::filesystem::create_directories(dir / "xml");
  // Save writes below the resource root, so the root is moved to a temporary directory to keep the
  // content directory unchanged. The fixture constructor sets it back for the next test.
  engine::Resources::SetRoot(dir);
  std::vector<Achievement> achs(2);
  // Quotes, angle brackets and the ampersand have a meaning in XML, so this id survives only if
  // saving escapes them and loading reverses it.
  achs[0].id = "it's <&> \"quoted\"";
  achs[0].repeated = true;
  achs[0].calculatingMethod = game::CalculatingMethod::FUNCTION;
  achs[0].goldBMod = -3;
  // The second number of a level is its gold and the third its xp, which is why the last level is
  // checked for 9 and 10 below.
  achs[1].achLevels = {{5, 6, 7}, {8, 9, 10}};
  XmlParse("xml/saved").Save(achs);
  const auto loaded = XmlParse("xml/saved").Load<std::vector<Achievement>>();
  // Removed before the assertions, because a failed ASSERT leaves the test at once and the
  // directory would stay behind. The loaded data is already in memory.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].id, achs[0].id);
  EXPECT_TRUE(loaded[0].repeated);
  EXPECT_EQ(loaded[0].calculatingMethod, game::CalculatingMethod::FUNCTION);
  EXPECT_EQ(loaded[0].goldBMod, -3);
  ASSERT_EQ(loaded[1].achLevels.size(), 2u);
  EXPECT_EQ(loaded[1].achLevels[1].gold, 9);
  EXPECT_EQ(loaded[1].achLevels[1].xp, 10);
}

TEST(XmlInfoTest, MultiValueAttributesSplitAtCommasAndBlanksDroppingEmptyPieces) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("n");
  // Replaces the attribute instead of appending a second one, since a lookup by name returns the
  // first match and would keep giving the old value. A handle returned earlier is invalid after
  // the next call.
  const auto attr = [&](const char* value) {
    node.remove_attribute("v");
    node.append_attribute("v") = value;
    return node.attribute("v");
  };
  EXPECT_EQ(game::XmlInfo::ParseVector3(attr("4")), engine::Vector3(4, 0, 0));
  // Empty pieces are dropped and do not count as zero: "1,,2" has the pieces 1 and 2, so 2 lands
  // in y and z is left at 0.
  EXPECT_EQ(game::XmlInfo::ParseVector3(attr("1,,2")), engine::Vector3(1, 2, 0));
  EXPECT_EQ(game::XmlInfo::ParseVector3(node.attribute("absent")), engine::Vector3(0, 0, 0));
  EXPECT_EQ(game::XmlInfo::ParseVector2(attr("1.5, 2")), engine::Vector2(1.5f, 2));
  EXPECT_EQ(game::XmlInfo::ParseVector2(attr("1.5 2")), engine::Vector2(1.5f, 2));
  // The optional list names the separators to split at, here a semicolon.
  EXPECT_EQ(game::XmlInfo::ParseVector2(attr("1;2"), {";"}), engine::Vector2(1, 2));
  EXPECT_EQ(game::XmlInfo::ParseListInt(attr("3, 5 ,7")), (std::vector<int>{3, 5, 7}));
  EXPECT_TRUE(game::XmlInfo::ParseListInt(node.attribute("absent")).empty());
  const game::Rect r = game::XmlInfo::ParseRect(attr("1 2 3 4"));
  EXPECT_EQ(r.height, 4.0f);
  EXPECT_TRUE(game::XmlInfo::ParseBool(attr("TRUE")));
  // An absent attribute counts as zero, but text that is present must parse completely: "1.5" is
  // refused as an integer instead of being cut to 1.
  EXPECT_EQ(game::XmlInfo::ParseInt(node.attribute("absent")), 0);
  EXPECT_THROW(game::XmlInfo::ParseInt(attr("1.5")), DataFileError);
  EXPECT_THROW(game::XmlInfo::ParseVector3(attr("1,x")), DataFileError);
}

TEST_F(ProgressTest, ItemInfoReadsItsRootAttributesAndAMissingAssetIsLogged) {
  const game::ItemInfo item("tests/progress/item");
  EXPECT_EQ(item.x(), 3);
  EXPECT_EQ(item.y(), -4);
  EXPECT_EQ(item.level(), 2);
  EXPECT_EQ(item.rows(), 5);
  EXPECT_EQ(item.cols(), 0);
  // A missing item is not an exception: its values read as 0 and the log names the path.
  const game::ItemInfo missing("tests/progress/nothing");
  EXPECT_EQ(missing.x(), 0);
  EXPECT_TRUE(log_.Contains("Asset tests/progress/nothing not found!"));
}

TEST(CSVReaderTest, CommasSeparateRowsTabsCellsAndACellEndsAtItsCarriageReturn) {
  using Table = std::vector<std::vector<std::string>>;
  // The comma ends the row a, b. The cell d stops at the carriage return, so the line break after
  // it does not reach the table.
  EXPECT_EQ(game::CSVReader::BuildTable("a\tb,c\td\r\n"), (Table{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(game::CSVReader::BuildTable("x\ty\tz"), (Table{{"x", "y", "z"}}));
  // A line feed alone separates nothing and stays inside its cell, giving "a\n". The comma at the
  // end opens one more row, which holds a single empty cell.
  EXPECT_EQ(game::CSVReader::BuildTable("a\n\tb,"), (Table{{"a\n", "b"}, {""}}));
  EXPECT_TRUE(game::CSVReader("tests/progress/none").data().empty());
}

}  // namespace

// Outside the unnamed namespace: the macro's to_json, which only saving
// would use, then has linkage and is no unused internal function.
namespace progresstest {
struct JsonRecord {
  std::string name;
  int lifes = 0;
  std::vector<std::string> tags;
  // The names listed are also the JSON keys. This form of the macro requires each listed key when
  // reading, so a field added to the list must be present in the test's JSON files too.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(JsonRecord, name, lifes, tags)
};
}  // namespace progresstest

namespace {

using progresstest::JsonRecord;

TEST_F(ProgressTest, JsonLoadsItsTypeAndReportsNullMissingAndBrokenText) {
  const std::optional<JsonRecord> record = game::JSONSerialiser("tests/progress/records").Load<JsonRecord>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->lifes, 3);
  EXPECT_EQ(record->tags.size(), 2u);
  // A JSON null gives an empty optional, whereas the absent resource on the next line gives a
  // record with its default values.
  EXPECT_FALSE(game::JSONSerialiser("tests/progress/null").Load<JsonRecord>());
  EXPECT_EQ(game::JSONSerialiser("tests/progress/none").Load<JsonRecord>()->lifes, 0);
  EXPECT_THROW(game::JSONSerialiser("tests/progress/broken").Load<JsonRecord>(), DataFileError);
  EXPECT_THROW(game::JSONSerialiser("tests/progress/hugenumber").Load<JsonRecord>(), DataFileError);
  // The text is valid JSON, but an object does not convert to a list of integers. That mismatch is
  // reported with the same exception type as broken text.
  EXPECT_THROW(game::JSONSerialiser("tests/progress/records").Load<std::vector<int>>(), DataFileError);
}

}  // namespace
