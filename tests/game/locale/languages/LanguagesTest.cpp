/*
 * Checks how the start-up language is chosen and applied. Languages::Init weighs the settings
 * record against the device's language and passes the result to XLocalization, whose language and
 * text are then read back. Languages::Set applies a name directly and returns false for one it
 * does not know.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"
#include "game/progress/AppInfo.h"
#include "tests/game/locale/languages/LanguagesFixture.h"

namespace {

using game::AppInfo;
using game::Languages;
using game::XLocalization;
using languagestest::LanguagesTest;

// One start-up situation and its expected outcome; checking a translated text as well as the name
// shows that the table column really changed.
struct ChoiceCase {
  AppInfo::LANGUAGE settings;
  const char* device;
  const char* chosen;
  const char* questCompleted;  // the table's text in the chosen column
};

TEST_F(LanguagesTest, TheSettingsWinThenTheDeviceThenEnglish) {
  const ChoiceCase cases[] = {
      {AppInfo::LANGUAGE::Russian, "German", "Russian", "Задание выполнено"},
      {AppInfo::LANGUAGE::None, "German", "German", "Auftrag erledigt"},
      {AppInfo::LANGUAGE::None, "Klingon", "English", "Quest completed"},
      {AppInfo::LANGUAGE::None, "japanese", "English", "Quest completed"},  // names are exact
      {AppInfo::LANGUAGE::Japanese, "Russian", "Japanese", "クエスト達成"},
  };
  for (const ChoiceCase& c : cases) {
    // Two cases in a row choose English, so an old log line would satisfy the second one's check.
    log_.Clear();
    AppInfo::Instance().DefaultLanguage = c.settings;
    engine::Device::SetSystemLanguage(c.device);
    Languages::Init();
    EXPECT_EQ(XLocalization::language(), c.chosen) << c.device;
    EXPECT_EQ(XLocalization::Get("Quest completed"), c.questCompleted) << c.chosen;
    EXPECT_TRUE(log_.Contains(std::string("[Languages] Language set to: ") + c.chosen));
  }
}

TEST_F(LanguagesTest, TheShippedSettingsLeaveTheChoiceToTheDevice) {
  EXPECT_EQ(AppInfo::Instance().DefaultLanguage, AppInfo::LANGUAGE::None);
  EXPECT_FALSE(AppInfo::Instance().AndroidAccountUrl.empty()) << "the record was read, not defaulted";
  engine::Device::SetSystemLanguage("French");
  Languages::Init();
  EXPECT_EQ(XLocalization::language(), "French");
}

TEST_F(LanguagesTest, EveryLanguageShowsItsOwnText) {
  std::set<std::string> texts;
  for (std::string_view name : Languages::langMap) {
    ASSERT_TRUE(Languages::Set(name));
    texts.insert(XLocalization::Get("Quest completed"));
  }
  // The set drops duplicates, so equal sizes mean that no two languages share a text, as they
  // would if one fell back to another's column.
  EXPECT_EQ(texts.size(), Languages::langMap.size());
  EXPECT_FALSE(Languages::Set("Klingon"));
  // Japanese is still current because it was the last name the loop set.
  EXPECT_EQ(XLocalization::language(), "Japanese") << "a refused name changes nothing";
}

}  // namespace
