/*
 * Drives QuestSystem through its story steps and checks which cut-scene each step creates, which
 * progress reaches the key-value store, and how a cut-scene treats the player and its own
 * children. Tests build a story with MakeStory, advance it with QuestComplite and read the live
 * scenes back by name. Restart destroys the story but leaves the store alone, so the next
 * MakeStory resumes from the saved step.
 */
#include <string>
#include <vector>

#include "game/jobs/CatSceneLife.h"
#include "game/jobs/DontDestroyCatSceneObject.h"
#include "game/jobs/QuestSystem.h"
#include "game/progress/CharParameters.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using game::QuestSystem;

class Story : public jobstest::JobsTest {
protected:
  // The object stays inactive until all eight templates are in catScene, so the story finds the
  // list filled when it starts. By the end of the closing frame the opening scene exists and can
  // be checked.
  QuestSystem* MakeStory() {
    GameObject* go = GameObject::Create("Story");
    go->SetActive(false);
    auto* story = go->AddComponent<QuestSystem>();
    for (int i = 0; i < 8; ++i) story->catScene.push_back({"tests/jobs/Story" + std::to_string(i)});
    go->SetActive(true);
    Step(1, jobstest::kFrame);
    return story;
  }
  // The cut-scenes alive, by template name.
  static std::vector<std::string> Scenes() {
    std::vector<std::string> names;
    for (const game::CatSceneLife* scene : engine::FindObjectsOfType<game::CatSceneLife>())
      names.push_back(scene->gameObject().name());
    return names;
  }
  void Restart(QuestSystem* story) {
    for (game::CatSceneLife* scene : engine::FindObjectsOfType<game::CatSceneLife>())
      engine::Destroy(&scene->gameObject());
    engine::Destroy(&story->gameObject());
    Step(1, jobstest::kFrame);
  }
};

TEST_F(Story, AFreshStoryBeginsWithTheFirstCutScene) {
  QuestSystem* story = MakeStory();
  EXPECT_EQ(story->progress, 0);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Story0"});
  EXPECT_EQ(Run("story"), "story step 0 of 9");
}

TEST_F(Story, StepThreeIsSavedAndARestartGoesOnFromIt) {
  QuestSystem* story = MakeStory();
  for (int i = 0; i < 3; ++i) story->QuestComplite();
  EXPECT_EQ(Store().GetInt(QuestSystem::kProgressKey), 3);
  story->QuestComplite();
  story->QuestComplite();  // step 5 is not saved
  EXPECT_EQ(Store().GetInt(QuestSystem::kProgressKey), 3);
  Restart(story);
  story = MakeStory();
  EXPECT_EQ(story->progress, 3);
  // Step 3 maps to template index 2, the same scene that reaching step 3 in play creates, so a
  // restart replays it.
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Story2"});
  EXPECT_EQ(Run("story"), "story step 3 of 9");
}

TEST_F(Story, EachStepCreatesItsTemplateAndTheEndCreatesTheLastAndIsSaved) {
  QuestSystem* story = MakeStory();
  // Indexed by step - 1. Step 1 creates nothing, steps 2 to 8 create the template numbered step -
  // 1, and step 9, with no ninth template to use, creates Story7 again.
  const std::vector<std::string> expected = {"",       "Story1", "Story2", "Story3", "Story4",
                                             "Story5", "Story6", "Story7", "Story7"};
  for (int step = 1; step <= 9; ++step) {
    Restart(story);  // clears the scenes of earlier steps, keeps the store
    story = MakeStory();
    // Overwriting progress makes the next QuestComplite land on this step whatever the store
    // resumed. The opening scene is then destroyed, so only the step's own scene is counted.
    story->progress = step - 1;
    for (game::CatSceneLife* scene : engine::FindObjectsOfType<game::CatSceneLife>())
      engine::Destroy(&scene->gameObject());
    Step(1, jobstest::kFrame);
    story->QuestComplite();
    Step(1, jobstest::kFrame);
    const std::vector<std::string> scenes = Scenes();
    if (expected[static_cast<std::size_t>(step - 1)].empty()) {
      EXPECT_TRUE(scenes.empty()) << "step " << step;
    } else {
      EXPECT_EQ(scenes, std::vector<std::string>{expected[static_cast<std::size_t>(step - 1)]}) << "step " << step;
    }
  }
  EXPECT_EQ(Store().GetInt(QuestSystem::kProgressKey), 9);
}

TEST_F(Story, ACutSceneOfNegativeLifeOnlyReleasesItsKeptChildren) {
  GameObject* player = GameObject::Create("Player");
  GameObject* scene = GameObject::Create("Scene");
  scene->SetActive(false);
  scene->AddComponent<game::CatSceneLife>()->timeLife = -1.0f;
  GameObject* kept = GameObject::Create("Goal", &scene->transform());
  kept->AddComponent<game::DontDestroyCatSceneObject>();
  GameObject::Create("Prop", &scene->transform());
  scene->SetActive(true);
  Step(2, jobstest::kFrame);
  EXPECT_EQ(GameObject::Find("Scene"), nullptr);
  EXPECT_EQ(GameObject::Find("Prop"), nullptr);
  ASSERT_EQ(GameObject::Find("Goal"), kept);
  EXPECT_EQ(kept->transform().parent(), nullptr);
  EXPECT_TRUE(player->activeSelf());
}

TEST_F(Story, ACutSceneHidesThePlayerUntilItEndsThenTheStepAdvances) {
  // Resuming at step 3 gives a running scene from the start, and its end must then move progress
  // to 4.
  Store().SetInt(QuestSystem::kProgressKey, 3);
  GameObject* player = GameObject::Create("Player");
  player->SetActive(false);
  player->AddComponent<game::CharParameters>();
  player->SetActive(true);
  QuestSystem* story = MakeStory();
  EXPECT_FALSE(player->activeSelf());
  game::CatSceneLife* scene = game::CatSceneLife::inst();
  ASSERT_NE(scene, nullptr);
  scene->Stop();
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(story->progress, 4);
}

}  // namespace
