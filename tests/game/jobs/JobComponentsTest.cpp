/*
 * Checks single job parts in small scenes: holding a zone, finding a cache, the cinema job, and
 * the test for a point being in view. The fixture builds a player, and MakeJob builds a quest root
 * with the part as its child; the tests call the trigger handlers directly with the player's
 * collider instead of moving it. A part that is done ends the quest above it, which pays its gold,
 * so the tests watch the quest's finished state and the current gold.
 */
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/Cinima.h"
#include "game/jobs/FindItemJob.h"
#include "game/jobs/HoldThePos.h"
#include "game/jobs/RuxUtility.h"
#include "game/progress/CharParameters.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class JobParts : public jobstest::JobsTest {
protected:
  JobParts() {
    GameObject* go = GameObject::Create("Player");
    // Kept inactive until both components are on it, so neither starts up without the other.
    go->SetActive(false);
    player_ = go->AddComponent<game::CharParameters>();
    collider_ = go->AddComponent<engine::CapsuleCollider>();
    go->SetActive(true);
  }
  // A quest root with one job part on a child.
  template <class T>
  T* MakeJob(game::BaseQuest** quest = nullptr) {
    GameObject* root = GameObject::Create("Quest");
    // The quest's fields and its child part are in place before activation; setting them later
    // could come after the components have started.
    root->SetActive(false);
    auto* base = root->AddComponent<game::BaseQuest>();
    base->time = 0.0f;
    base->gold = 30;
    GameObject* part = GameObject::Create("Part", &root->transform());
    T* job = part->AddComponent<T>();
    root->SetActive(true);
    if (quest != nullptr) *quest = base;
    return job;
  }
  game::CharParameters* player_ = nullptr;
  engine::CapsuleCollider* collider_ = nullptr;
};

TEST_F(JobParts, LeavingTheHeldZoneWithASecondLeftStartsTheFullTimeOver) {
  game::BaseQuest* quest = nullptr;
  auto* hold = MakeJob<game::HoldThePos>(&quest);
  const engine::Ref<game::BaseQuest> questAlive(quest);  // its object goes at the end of the frame that ends it
  hold->time = 10.0f;
  Step(1, jobstest::kFrame);
  hold->OnTriggerEnter(*collider_);
  // 9 of the 10 s pass, and leaving then puts the full 10 s back. Had the remaining second been
  // kept, the next stay would have ended long before its 9.9 s.
  StepSeconds(9.0);
  EXPECT_NEAR(hold->time, 1.0f, 0.05f);
  hold->OnTriggerExit(*collider_);
  EXPECT_FLOAT_EQ(hold->time, 10.0f);
  hold->OnTriggerEnter(*collider_);
  StepSeconds(9.9);
  EXPECT_FALSE(quest->finished());
  StepSeconds(0.2);
  EXPECT_FALSE(questAlive);  // ended and gone
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 30);
}

// What the player should hold after taking a cache of four. For AUTOMATIC the count goes to rifle
// rounds and the weapon itself becomes 1; NONE changes none of these counters, yet the quest still
// succeeds.
struct ItemCase {
  game::TYPE_ITEM type;
  int molotov;
  int grenades;
  int ak47;
  int rifleRounds;
};

class FindItem : public JobParts, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(FindItem, ThePlayerReceivesTheCacheOnceAndTheQuestSucceeds) {
  const ItemCase c = GetParam();
  game::BaseQuest* quest = nullptr;
  auto* cache = MakeJob<game::FindItemJob>(&quest);
  cache->typeItem = c.type;
  cache->itemCount = 4;
  Step(1, jobstest::kFrame);
  cache->OnTriggerEnter(*collider_);
  cache->OnTriggerEnter(*collider_);  // a second of the player's colliders
  // A second helping would show as 8 here and a second payment as 60 in the gold below.
  EXPECT_EQ(player_->inventarMolotov, c.molotov);
  EXPECT_EQ(player_->inventarGrenades, c.grenades);
  EXPECT_EQ(player_->inventarAk47, c.ak47);
  EXPECT_EQ(player_->inventarPatronsVintovka, c.rifleRounds);
  EXPECT_TRUE(quest->finished());
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 30);
}

INSTANTIATE_TEST_SUITE_P(Items, FindItem,
                         ::testing::Values(ItemCase{game::TYPE_ITEM::MOLOTOV, 4, 0, 0, 0},
                                           ItemCase{game::TYPE_ITEM::GRENADES, 0, 4, 0, 0},
                                           ItemCase{game::TYPE_ITEM::AUTOMATIC, 0, 0, 1, 4},
                                           ItemCase{game::TYPE_ITEM::NONE, 0, 0, 0, 0}));

TEST_F(JobParts, ACinemaOffersOneFilmAtATimeAndNoneWithinItsCoolDownAndWatchingCompletesTheJob) {
  GameObject* cinemaObject = GameObject::Create("Cinema");
  auto* cinema = cinemaObject->AddComponent<game::CinimaTrigger>();
  cinema->limitTime = 30.0f;
  game::BaseQuest* quest = nullptr;
  MakeJob<game::CinimaJob>(&quest);
  StepSeconds(1.0);
  cinema->OnTriggerEnter(*collider_);
  Step(1, jobstest::kFrame);
  std::vector<game::UICinimaMessage*> open = engine::FindObjectsOfType<game::UICinimaMessage>();
  ASSERT_EQ(open.size(), 1u);
  // Declining closes the offer and leaves the quest open, while the cool-down still runs.
  open[0]->OnClickExit();
  Step(1, jobstest::kFrame);
  StepSeconds(10.0);
  cinema->OnTriggerEnter(*collider_);  // within the cool-down
  Step(1, jobstest::kFrame);
  EXPECT_TRUE(engine::FindObjectsOfType<game::UICinimaMessage>().empty());
  // 10 s and 25 s add up to more than the 30 s limit, so a new offer may come.
  StepSeconds(25.0);
  cinema->OnTriggerEnter(*collider_);
  Step(1, jobstest::kFrame);
  open = engine::FindObjectsOfType<game::UICinimaMessage>();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_FALSE(quest->finished());
  open[0]->OnClickYes();
  EXPECT_TRUE(quest->finished());
}

TEST_F(JobParts, APointBehindTheCameraOrOnTheScreenEdgeIsNotInView) {
  GameObject* eye = GameObject::Create("Eye");
  auto* camera = eye->AddComponent<engine::Camera>();
  GameObject* ahead = GameObject::Create("Ahead");
  ahead->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
  GameObject* behind = GameObject::Create("Behind");
  // Straight behind the camera the point still lies on its axis, so x and y alone could not reject
  // it; the depth has to.
  behind->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  EXPECT_TRUE(game::RuxUtility::TransformInViewport(*ahead, *camera));
  EXPECT_FALSE(game::RuxUtility::TransformInViewport(*behind, *camera));
  // One pixel either side of the lower edge of the screen.
  for (const float y : {1.0f, -1.0f}) {
    GameObject* near = GameObject::Create("NearEdge");
    near->transform().SetPosition(camera->ScreenToWorldPoint(Vector3(100.0f, y, 10.0f)));
    EXPECT_EQ(game::RuxUtility::TransformInViewport(*near, *camera), y > 0.0f) << y;
  }
}

}  // namespace
