/*
 * Follows RuxQuestSystem through its cycle: a pause, an offer, an accept, a running quest, and an
 * end that either pays and moves the stored progress on or leaves it for another try. MakeSystem
 * fills the fixed and random lists, WaitForOffer passes the pause, and the fixture records each
 * offer and result through the system's static events. The progress in the store picks the next
 * quest, so the tests read it back or set it beforehand. Some drive the same steps through the
 * console's quest commands.
 */
#include <string>
#include <vector>

#include "game/character/CharLife.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/RuxQuestSystem.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using game::BaseQuest;
using game::RuxQuestSystem;

class Quests : public jobstest::JobsTest {
protected:
  Quests() {
    // The handler reads curQuestName when the event is raised, so the name has to be set before
    // the offer is announced.
    offered_ = RuxQuestSystem::OnQuestAvaibaile.Subscribe([this] { offers_.push_back(RuxQuestSystem::curQuestName); });
    ended_ = RuxQuestSystem::OnQuestCompleted.Subscribe([this](bool ok) { results_.push_back(ok); });
  }
  RuxQuestSystem* MakeSystem(std::vector<std::string> fixed, std::vector<std::string> random = {}) {
    GameObject* go = GameObject::Create("Quests");
    auto* system = go->AddComponent<RuxQuestSystem>();
    for (auto& path : fixed) system->quests.push_back({std::move(path)});
    for (auto& path : random) system->randomQuests.push_back({std::move(path)});
    // WaitForOffer steps 12.1 s, which at 50 frames a second is 605 frames, five more than this
    // pause needs.
    system->questInterval = 12.0f;
    return system;
  }
  BaseQuest* Live(RuxQuestSystem* system) { return system->curQuest.Get(); }
  // Past the pause to the next offer.
  void WaitForOffer() { StepSeconds(12.1); }

  std::vector<std::string> offers_;
  std::vector<bool> results_;
  // Both handlers write to the lists above through this. Members are destroyed in reverse order,
  // so the subscriptions go before the lists do.
  engine::Subscription offered_;
  engine::Subscription ended_;
};

TEST_F(Quests, FixedQuestsComeInOrderThenRandomOnesAndEachSuccessCountsOnInTheStore) {
  RuxQuestSystem* system = MakeSystem({"tests/jobs/QuestA", "tests/jobs/QuestB"}, {"tests/jobs/QuestR"});
  std::vector<int> progress;
  // Two fixed quests and four rounds: progress 0 and 1 pick QuestA and QuestB, while 2 and 3 lie
  // past the fixed list and draw from the random one, which holds only QuestR.
  for (int i = 0; i < 4; ++i) {
    WaitForOffer();
    ASSERT_TRUE(RuxQuestSystem::AcceptQuest()) << i;
    Step(1, jobstest::kFrame);
    Live(system)->Completed(true);
    Step(1, jobstest::kFrame);
    progress.push_back(Store().GetInt(RuxQuestSystem::kProgressKey));
  }
  EXPECT_EQ(offers_, (std::vector<std::string>{"QuestA", "QuestB", "QuestR", "QuestR"}));
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 4 * 50);
}

TEST_F(Quests, NoOfferComesBeforeThePauseAndNoneWhenTheFixedListIsUsedUpWithoutRandomOnes) {
  // One success already stored against a list of one puts the progress past its end. It is written
  // before the system is made, so the system starts from it.
  Store().SetInt(RuxQuestSystem::kProgressKey, 1);
  MakeSystem({"tests/jobs/QuestA"});
  StepSeconds(60.0);
  EXPECT_TRUE(offers_.empty());
  EXPECT_FALSE(RuxQuestSystem::AcceptQuest());
  EXPECT_EQ(Run("quest accept"), "error: quest accept: no quest is offered");
}

TEST_F(Quests, ASucceededQuestPaysGoldAndExperienceOnce) {
  RuxQuestSystem* system = MakeSystem({"tests/jobs/QuestA"});
  WaitForOffer();
  EXPECT_EQ(Run("quest"), "offered QuestA, CurQuest 0");
  EXPECT_EQ(Run("quest accept"), "accepted QuestA");
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Run("quest"), "running QuestA, no time limit, enemies 0, CurQuest 0");
  const int xp = game::AchievementsManager::CurrentXP();
  BaseQuest* quest = Live(system);
  quest->Completed(true);
  // The second report must change nothing: gold, experience, progress and the results list are all
  // checked for a single success.
  quest->Completed(true);  // a second job component reporting in the same frame
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 50);
  EXPECT_EQ(game::AchievementsManager::CurrentXP(), xp + 200);
  EXPECT_EQ(Store().GetInt(RuxQuestSystem::kProgressKey), 1);
  EXPECT_EQ(results_, std::vector<bool>{true});
}

TEST_F(Quests, AFailedOrTimedOutQuestPaysNothingAndIsOfferedAgain) {
  RuxQuestSystem* system = MakeSystem({"tests/jobs/QuestTimed"});
  WaitForOffer();
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  Step(1, jobstest::kFrame);
  // With the frame before it this makes 99.02 s, still inside the limit; the next 1.1 s bring it
  // to 100.12 s and the quest fails.
  StepSeconds(99.0);
  EXPECT_TRUE(results_.empty());
  StepSeconds(1.1);
  EXPECT_EQ(results_, std::vector<bool>{false});
  Step(1, jobstest::kFrame);
  EXPECT_FALSE(system->curQuest);
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 0);
  EXPECT_EQ(Store().GetInt(RuxQuestSystem::kProgressKey), 0);

  WaitForOffer();
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  Step(1, jobstest::kFrame);
  GameObject* hero = GameObject::Create("Hero");
  // The event is raised directly, so no fight is needed. The third offer of the same quest, with
  // progress still 0, shows that the death ended it without counting.
  game::CharLife::OnPlayerDied.Raise(*hero->AddComponent<game::CharLife>());  // the player died on it
  Step(1, jobstest::kFrame);
  WaitForOffer();
  EXPECT_EQ(offers_, (std::vector<std::string>{"QuestTimed", "QuestTimed", "QuestTimed"}));
  EXPECT_EQ(Store().GetInt(RuxQuestSystem::kProgressKey), 0);
}

TEST_F(Quests, DecliningKeepsTheOfferAndAcceptingTwiceStartsOneQuest) {
  MakeSystem({"tests/jobs/QuestA"});
  WaitForOffer();
  EXPECT_EQ(Run("quest decline"), "declined QuestA; the offer stays");
  EXPECT_TRUE(RuxQuestSystem::questIsReady);
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  // The first accept used up the offer, so the second returns false and the scene holds a single
  // BaseQuest.
  EXPECT_FALSE(RuxQuestSystem::AcceptQuest());
  Step(1, jobstest::kFrame);
  EXPECT_EQ(engine::FindObjectsOfType<BaseQuest>().size(), 1u);
}

TEST_F(Quests, AGangOfNoEnemiesSucceedsAtItsFirstPoll) {
  MakeSystem({"tests/jobs/QuestNoEnemies"});
  WaitForOffer();
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  Step(2, jobstest::kFrame);  // its first frame, then its first poll
  EXPECT_EQ(results_, std::vector<bool>{true});
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 5);
}

}  // namespace
