/*
 * Checks the game's job content together with the code that runs it: quest texts and rewards, the
 * story and its checkpoint, the generator's first offers and the fire quest. The fixture lays out
 * ground, a main camera and the player, and MakeSystems adds the job systems from their template.
 * Tests then advance time, move the player into goals and read progress through console commands.
 * Story progress that outlives the systems sits in the store, which is how a restart can be
 * played.
 */
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/combat/FlameObject.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/CatSceneLife.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/QuestSystem.h"
#include "game/jobs/RuxQuestSystem.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Every row of the text table by key, split into its ten columns.
std::map<std::string, std::vector<std::string>> TextTable() {
  // A file that cannot be opened gives an empty map, and the key lookups in the test then fail.
  std::ifstream file(std::string(HEROCITY_CONTENT_DIR) + "/localization/loc.txt");
  std::map<std::string, std::vector<std::string>> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::vector<std::string> columns;
    std::stringstream split(line);
    // getline yields no column after a closing '|', so a row whose last text is empty comes out
    // one column short and fails the count of ten.
    for (std::string column; std::getline(split, column, '|');) columns.push_back(column);
    // Blank lines give no columns and are left out; of two rows with the same key the later one
    // stays.
    if (!columns.empty()) rows[columns[0]] = columns;
  }
  return rows;
}

class JobContent : public jobstest::JobsTest {
protected:
  JobContent() {
    GameObject* ground = GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({800.0f, 1.0f, 800.0f});
    // The box is 1 high and centred at -0.5, so its top is at y = 0.
    box->SetCenter({0.0f, -0.5f, 0.0f});
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    player_ =
        engine::TemplateRef{"templates/Player"}.Instantiate(Vector3(23.0f, 0.1f, 25.0f), engine::kIdentityRotation);
    player_->SetName("Player");
  }
  GameObject* MakeSystems() {
    return engine::TemplateRef{"templates/jobs/JobSystems"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
  }
  // The player walks (is put) into a story goal's zone.
  void ReachGoal(const char* name) {
    GameObject* goal = GameObject::Find(name);
    // Fatal in this helper alone: the calling test goes on after it.
    ASSERT_NE(goal, nullptr) << name;
    player_->transform().SetPosition(goal->transform().position());
    StepSeconds(0.2);
  }
  GameObject* player_ = nullptr;
};

TEST_F(JobContent, EveryQuestHasItsTextsInAllNineLanguagesARewardAndAnIcon) {
  const auto table = TextTable();
  const auto* prototype = engine::TemplateRef{"templates/jobs/JobSystems"}.Prototype();
  ASSERT_NE(prototype, nullptr);
  const auto* system = prototype->GetComponentInChildren<game::RuxQuestSystem>(true);
  ASSERT_NE(system, nullptr);
  EXPECT_GE(system->quests.size(), 8u);
  EXPECT_FALSE(system->randomQuests.empty());
  for (const auto& entry : system->quests) {
    const GameObject* quest = entry.Prototype();
    ASSERT_NE(quest, nullptr) << entry.path;
    const auto* base = quest->GetComponent<game::BaseQuest>();
    ASSERT_NE(base, nullptr) << entry.path;
    // Either gold or xp will do as the reward.
    EXPECT_GT(base->gold + base->xp, 0) << entry.path;
    EXPECT_TRUE(base->icon) << entry.path;
    for (const std::string& key : {base->name, base->descr, base->ending_text}) {
      const auto row = table.find(key);
      ASSERT_NE(row, table.end()) << key;
      // The key and nine languages make ten columns.
      ASSERT_EQ(row->second.size(), 10u) << key;
      for (const std::string& text : row->second) EXPECT_FALSE(text.empty()) << key;
    }
  }
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(JobContent, TheStoryGoesFromItsFirstStepToTheCheckpointAndAfterARestartOnFromThere) {
  GameObject* systems = MakeSystems();
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Run("story"), "story step 0 of 9");
  EXPECT_FALSE(player_->activeSelf());
  ASSERT_NE(game::CatSceneLife::inst(), nullptr);
  ASSERT_NE(GameObject::Find("StoryCaption0"), nullptr);  // told on the quest panel
  StepSeconds(10.2);                                      // the intro plays out
  EXPECT_TRUE(player_->activeSelf());
  EXPECT_EQ(Run("story"), "story step 1 of 9");
  ReachGoal("GoalTaxiStand");
  EXPECT_EQ(Run("story"), "story step 2 of 9");
  ReachGoal("Story1GoCinema");
  EXPECT_EQ(Run("story"), "story step 3 of 9");
  // This step is the checkpoint written to the store, and the value the second start goes on from.
  EXPECT_EQ(Store().GetInt(game::QuestSystem::kProgressKey), 3);
  EXPECT_FALSE(player_->activeSelf());  // the cut-scene behind the cinema

  // A restart is played: the systems and the cut-scene objects go, a frame lets them disappear,
  // and the player hidden by the cut-scene is shown again. The store is left alone, so the new
  // systems can pick up at 3.
  engine::Destroy(systems);
  for (auto* scene : engine::FindObjectsOfType<game::CatSceneLife>()) engine::Destroy(&scene->gameObject());
  Step(1, jobstest::kFrame);
  player_->SetActive(true);
  MakeSystems();
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Run("story"), "story step 3 of 9");
  ASSERT_NE(game::CatSceneLife::inst(), nullptr);
  EXPECT_EQ(game::CatSceneLife::inst()->gameObject().name(), "Story2BehindTheCinema");
  game::CatSceneLife::inst()->Stop();  // skipped
  EXPECT_TRUE(player_->activeSelf());
  EXPECT_EQ(Run("story"), "story step 4 of 9");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(JobContent, TheGeneratorOffersAGangOnTheFirstFrameAndAQuestAfterTwelveSeconds) {
  MakeSystems();
  Step(1, jobstest::kFrame);
  const game::JobsGenerator* generator = game::JobsGenerator::inst();
  ASSERT_NE(generator, nullptr);
  ASSERT_TRUE(generator->curJob);
  // Compared as a prefix, since the reply may carry more after the rating.
  EXPECT_EQ(Run("job").rfind("job EnemyGroup running, 200 s left, rating 0", 0), 0u) << Run("job");
  StepSeconds(12.1);
  EXPECT_EQ(Run("quest"), "offered QuestGang_name, CurQuest 0");
  EXPECT_EQ(Run("quest accept"), "accepted QuestGang_name");
  Step(2, jobstest::kFrame);
  EXPECT_EQ(Run("quest").rfind("running QuestGang_name, 240 s left, enemies 4", 0), 0u) << Run("quest");
}

TEST_F(JobContent, TheShedBurnsOnlyOnceItsResistanceIsSpentAndThenPaysItsQuest) {
  GameObject* quest =
      engine::TemplateRef{"templates/jobs/quests/QuestFire"}.Instantiate(Vector3(0.0f), engine::kIdentityRotation);
  Step(1, jobstest::kFrame);
  auto* shed = quest->GetComponentInChildren<game::FlameObject>();
  const auto* base = quest->GetComponent<game::BaseQuest>();
  ASSERT_NE(shed, nullptr);
  ASSERT_FLOAT_EQ(shed->FireResistance(), 5.0f);
  // Damage equal to the resistance, 5 of 5, does not light the shed; the 1 point after it does.
  shed->DealFireDamage(5.0f);  // the whole resistance
  EXPECT_FALSE(base->finished());
  shed->DealFireDamage(1.0f);
  EXPECT_TRUE(base->finished());
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 200);
  shed->DealFireDamage(1.0f);  // the flames go on: paid once
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 200);
}

}  // namespace
