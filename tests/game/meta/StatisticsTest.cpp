/*
 * Checks how the player's records flow through the store: setters write a record and advance the
 * achievements tied to it, while labels and badges read the stored values back to draw themselves.
 * Components run on stepped frames, 60 to the second, so timings are given as frame counts that
 * fall a little short of or past the moment of interest.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/AchivkaAutoOff.h"
#include "game/meta/DetectMaxHeiPlayer.h"
#include "game/progress/Dostizhenia.h"
#include "game/meta/ShowPanelDostizhenia.h"
#include "game/meta/StatBadge.h"
#include "game/meta/TravelonfootLable.h"
#include "game/progress/Achievement.h"
#include "game/progress/AchievementsManager.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using engine::GameObject;
using game::AchievementsManager;
using game::Dostizhenia;

class Statistics : public progresstest::ProgressTest {
protected:
  Statistics() { AchievementsManager::LoadAchievements(); }
  // The lookup result is used unchecked, so the id has to be in the table, which the constructor
  // loads before a test body runs.
  static int Progress(const char* id) { return AchievementsManager::GetAchievementByID(id)->CurrentProgress(); }
};

TEST_F(Statistics, HeightRecordsFeedTheHeightAchievementsByBand) {
  struct Case {
    float height;
    int five, six, seven;
  };
  // A first flight to 120 sampled at 55, 90 and 120; then 150 and beyond.
  const Case cases[] = {{30.0f, 0, 0, 0},  {55.0f, 1, 0, 0},  {90.0f, 2, 0, 0},
                        {120.0f, 2, 1, 0}, {150.0f, 2, 1, 1}, {400.0f, 2, 1, 2}};
  // The rows share one store, so the counts add up: 55 and 90 each give one step to 5, 120 gives
  // one to 6 alone, and 150 and 400 one each to 7.
  for (const Case& c : cases) {
    Dostizhenia::SetMaximumHeight(c.height);
    EXPECT_FLOAT_EQ(Store().GetFloat("maximumHeight"), c.height);
    EXPECT_EQ(Progress("5"), c.five) << c.height;
    EXPECT_EQ(Progress("6"), c.six) << c.height;
    EXPECT_EQ(Progress("7"), c.seven) << c.height;
  }
}

TEST_F(Statistics, EveryKillAddsTheNewTotalToTheKillAchievements) {
  // The setter takes the new total and adds that total, not 1, as progress: the record ends at 3,
  // the achievements at 1 + 2 + 3 = 6.
  for (int kill = 1; kill <= 3; ++kill) Dostizhenia::SetKilledPeople(Dostizhenia::KilledPeople() + 1);
  EXPECT_EQ(Store().GetInt("killedPeople"), 3);
  for (const char* id : {"2", "3", "4"}) EXPECT_EQ(Progress(id), 1 + 2 + 3) << id;
}

TEST_F(Statistics, TheHeightProbeSamplesOncePerSecondAndKeepsOnlyRecords) {
  GameObject* player = GameObject::Create("Player");
  player->AddComponent<game::DetectMaxHeiPlayer>();
  player->transform().SetPosition({0.0f, 60.0f, 0.0f});
  Step(30);  // half a second: no sample yet
  EXPECT_FLOAT_EQ(Dostizhenia::MaximumHeight(), 0.0f);
  Step(40);
  EXPECT_FLOAT_EQ(Dostizhenia::MaximumHeight(), 60.0f);
  player->transform().SetPosition({0.0f, 20.0f, 0.0f});
  Step(70);
  EXPECT_FLOAT_EQ(Dostizhenia::MaximumHeight(), 60.0f);
  // The lower sample at 20 neither replaced the record nor counted as a second step.
  EXPECT_EQ(Progress("5"), 1);
}

TEST_F(Statistics, LabelsShowTheStoredValuesCutToTheirPrecision) {
  struct Case {
    bool byFoot, maxHei;
    const char* key;
    float value;
    const char* caption;
  };
  // Decimals are cut, not rounded: 12.39 reads 12.3 and 80.9 reads 80, and a whole number shows no
  // decimal part. With both flags off the label shows the distance by car.
  const Case cases[] = {
      {true, false, "kmPeshkom", 12.39f, "Travel on foot: 12.3 km"},
      {true, false, "kmPeshkom", 0.0f, "Travel on foot: 0 km"},
      {true, false, "kmPeshkom", 7.0f, "Travel on foot: 7 km"},
      {false, false, "kmByCar", 0.95f, "Travel by car: 0.9 km"},
      {false, true, "maximumHeight", 80.9f, "Maximum Height: 80 m"},
  };
  for (const Case& c : cases) {
    Store().SetFloat(c.key, c.value);
    GameObject* go = GameObject::Create("Label");
    auto* text = go->AddComponent<engine::Text>();
    auto* label = go->AddComponent<game::TravelonfootLable>();
    label->byFoot = c.byFoot;
    label->maxHei = c.maxHei;
    Step();
    EXPECT_EQ(text->text(), c.caption);
    engine::Destroy(go);
  }
}

TEST_F(Statistics, BadgesLightUpOnlyPastTheirThreshold) {
  struct Case {
    int kills;
    float alpha;
  };
  // The threshold itself does not count: 10 kills stay dimmed at 0.3, 11 light up.
  for (const Case c : {Case{10, 0.3f}, Case{11, 1.0f}}) {
    Store().SetInt("killedPeople", c.kills);
    GameObject* go = GameObject::Create("Badge");
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<game::AchivkaPeopleKilled>();
    Step();
    EXPECT_FLOAT_EQ(image->color.w, c.alpha) << c.kills << " kills";
    engine::Destroy(go);
  }
  Store().SetFloat("maximumHeight", 50.5f);
  GameObject* go = GameObject::Create("HeightBadge");
  auto* image = go->AddComponent<engine::Image>();
  go->AddComponent<game::AchivkaMaxH>();
  Step();
  EXPECT_FLOAT_EQ(image->color.w, 1.0f);
}

TEST_F(Statistics, ThePanelButtonTogglesThePanel) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* go = GameObject::Create("ShowStats");
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<game::ShowPanelDostizhenia>()->panel = panel;
  Step();
  button->onClick.Raise();
  EXPECT_FALSE(panel->activeSelf());
  button->onClick.Raise();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Statistics, ANoticeHidesItselfTwoSecondsAfterEachShowing) {
  GameObject* notice = GameObject::Create("Notice");
  notice->AddComponent<game::AchivkaAutoOff>();
  // 114 frames, just short of the 120 that two seconds take; the next 10 pass them.
  Step(60 * 2 - 6);
  EXPECT_TRUE(notice->activeSelf());
  Step(10);
  EXPECT_FALSE(notice->activeSelf());
  notice->SetActive(true);
  Step(60);
  // Had the 60 frames already waited been kept, 60 + 114 would pass 120 and the notice would be
  // gone at the next check.
  notice->SetActive(false);
  notice->SetActive(true);  // shown again: the wait starts over
  Step(60 * 2 - 6);
  EXPECT_TRUE(notice->activeSelf());
  Step(10);
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
