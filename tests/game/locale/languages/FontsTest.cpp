/*
 * Checks how a language name becomes a font and how FontsManager puts that font on labels. The
 * lookup is tried on a small map built in place and on the shipped one. The manager is then run
 * for one frame over live labels, so the language, the ignored list and the map path must all be
 * set before Step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/FontMap.h"
#include "game/locale/languages/FontsManager.h"
#include "game/locale/languages/Languages.h"
#include "tests/game/locale/languages/LanguagesFixture.h"

namespace {

using game::FontMap;
using game::FontsManager;
using languagestest::LanguagesTest;

TEST(FontMap, TheFirstPairOfALanguageCounts) {
  // English appears twice, and the lookup must stop at Latin and never reach Other.
  FontMap map{{{"English", "Latin"}, {"Chinese", "Cjk"}, {"English", "Other"}}};
  EXPECT_EQ(map.GetFontByID("English"), "Latin");
  EXPECT_EQ(map.GetFontByID("Chinese"), "Cjk");
  EXPECT_FALSE(map.GetFontByID("Russian"));
  EXPECT_FALSE(FontMap{}.GetFontByID("English"));
  EXPECT_FALSE(FontsManager::GetCurrentFont(nullptr));
}

TEST_F(LanguagesTest, TheShippedFontMapGivesCjkLanguagesACjkFont) {
  const std::optional<FontMap> map = FontMap::Load("fonts/FontMap");
  ASSERT_TRUE(map);
  for (std::string_view lang : game::Languages::langMap) EXPECT_TRUE(map->GetFontByID(lang)) << lang;
  EXPECT_EQ(map->GetFontByID("Japanese"), "WenQuanYiMicroHei");
  EXPECT_EQ(map->GetFontByID("Russian"), "DejaVuSans");
}

TEST_F(LanguagesTest, LabelsTakeTheLanguagesFontExceptTheIgnoredOnes) {
  game::Languages::Set("Chinese");
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  // The label's object is switched off before the manager exists, so this also shows that the
  // manager's search reaches inactive labels.
  engine::Text* inactiveLabel = hidden->AddComponent<engine::Text>();
  hidden->SetActive(false);
  engine::Text* own = engine::GameObject::Create("Own")->AddComponent<engine::Text>();
  own->font = "Special";
  FontsManager* manager = engine::GameObject::Create("Fonts")->AddComponent<FontsManager>();
  manager->ignoredTexts.emplace_back(own);
  Step();
  EXPECT_EQ(inactiveLabel->font, "WenQuanYiMicroHei");
  EXPECT_EQ(own->font, "Special");
}

TEST_F(LanguagesTest, WithoutAFontForTheLanguageEachLabelKeepsItsFontAndIsReported) {
  game::Languages::Set("Russian");
  engine::Text* a = engine::GameObject::Create("A")->AddComponent<engine::Text>();
  engine::Text* b = engine::GameObject::Create("B")->AddComponent<engine::Text>();
  a->font = "Mine";
  FontsManager* manager = engine::GameObject::Create("Fonts")->AddComponent<FontsManager>();
  // The path leads to no map, so no font can be found for any language. Each label is left as it
  // was, whether its font was set or still empty, and the two labels give two identical errors.
  manager->fontMap = "fonts/NoSuchMap";
  Step();
  EXPECT_EQ(a->font, "Mine");
  EXPECT_EQ(b->font, "");
  const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
  EXPECT_EQ(
      std::count(errors.begin(), errors.end(), "Font for current language not found. Current language is Russian"), 2);
}

}  // namespace
