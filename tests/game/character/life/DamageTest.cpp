/*
 * Checks what a hit does to a character: the life it takes, the knock-down or flinch, the waking
 * of its brain, and the death with its rewards. Most tests build a character with the LifeTest
 * helpers, call SetDamage directly and read the result at once; steps are run where frames or time
 * matter. Ordinary characters are dismantled on death, while the player keeps its controller and
 * can be revived through the GameMenu. XP, kill counts and the store are shared by the whole
 * process, so rewards are measured as differences or after a reset.
 */
#include "engine/core/TemplateRef.h"
#include "game/ai/AIChar.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/ai/Healthbars.h"
#include "game/menus/GameMenu.h"
#include "game/progress/Dostizhenia.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharLife;

class Damage : public lifetest::LifeTest {};

TEST_F(Damage, KnockDownProbabilityOneAlwaysKnocksDownAndZeroAlwaysFlinches) {
  struct Case {
    float probability;
    bool knockedDown;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
    // Repeated five times because the outcome depends on a probability: at 1 and at 0 it must come
    // out the same each time. The targets stand 3 apart along z, clear of one another.
    for (int i = 0; i < 5; ++i) {
      CharLife* life = MakeCharacter("Target", Vector3(0.0f, 0.0f, 3.0f * static_cast<float>(i)));
      Step(1, lifetest::kFrame);
      life->SetDamage(1.0f, c.probability);
      EXPECT_EQ(Ragdolled(life), c.knockedDown) << "probability " << c.probability;
      EXPECT_EQ(life->GetComponent<engine::Animator>()->GetBool("ResivePunch"), !c.knockedDown);
      EXPECT_FLOAT_EQ(life->lifes, 99.0f);
      engine::Destroy(&life->gameObject());
    }
  }
}

TEST_F(Damage, EveryHitReportsTheLifeAgainstOneHundred) {
  CharLife* life = MakeCharacter("Target", Vector3(0.0f), 30.0f);
  std::vector<std::pair<float, float>> seen;
  // The subscription is held in a local so that the handler stays connected for both hits. It
  // records the life after the hit and the maximum that is reported with it.
  const engine::Subscription sub = life->OnHealthChanged.Subscribe([&](float l, float m) { seen.emplace_back(l, m); });
  life->SetDamage(10.0f, 0.0f);
  life->SetDamage(-5.0f, 0.0f);  // negative damage heals, with no cap
  // Life goes from 30 to 20 and then back up to 25. The second value stays 100 although the
  // character started with 30, so it is not the starting life.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(20.0f, 100.0f));
  EXPECT_EQ(seen[1], std::make_pair(25.0f, 100.0f));
}

TEST_F(Damage, AHitWakesAHostileBrainIntoFighting) {
  CharLife* life = MakeCharacter("Enemy", Vector3(0.0f));
  auto* ai = life->gameObject().AddComponent<game::AIChar>();
  // Set before the hit because the hit draws a new t1 from it: the value must land in the range
  // from 0 up to but not including 4.
  ai->interval = 4.0f;
  life->SetDamage(1.0f, 0.0f);
  EXPECT_TRUE(ai->fighting_mode_ai);
  EXPECT_FLOAT_EQ(ai->speed, 1.0f);
  EXPECT_GE(ai->t1, 0.0f);
  EXPECT_LT(ai->t1, 4.0f);
}

TEST_F(Damage, WithoutAControllerNothingHappens) {
  GameObject* crate = GameObject::Create("Crate");
  auto* life = crate->AddComponent<CharLife>();
  int raised = 0;
  const engine::Subscription sub = life->OnHealthChanged.Subscribe([&](float, float) { ++raised; });
  life->SetDamage(50.0f, 1.0f);
  // 10 is the life a fresh CharLife starts with; the hit neither lowers it nor raises the event.
  EXPECT_FLOAT_EQ(life->lifes, 10.0f);
  EXPECT_EQ(raised, 0);
}

// Kills pay only for fighters that were attacking the player.
TEST_F(Damage, AHitFromTenToExactlyZeroKillsAndPaysOnlyForAttackers) {
  for (const bool attacker : {false, true}) {
    // Each pass starts from an empty store, which is why the kill count below can be compared with
    // a plain 1 or 0.
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    CharLife* player = MakePlayer(Vector3(20.0f, 0.0f, 0.0f));
    CharLife* enemy = MakeCharacter("Enemy", Vector3(0.0f, 0.0f, 5.0f), 10.0f);
    enemy->money.path = "templates/MoneyPickup";
    if (attacker) enemy->gameObject().AddComponent<game::AttakeOnPlayer>();
    Step(2, lifetest::kFrame);
    const int xpBefore = game::AchievementsManager::CurrentXP();

    // 10 life minus 10 damage is exactly 0, the boundary case: zero already counts as dead.
    enemy->SetDamage(10.0f, 0.0f);

    EXPECT_FLOAT_EQ(enemy->lifes, 0.0f);
    GameObject& body = enemy->gameObject();
    // Death takes the controller and the rigidbody off the root and switches off its collider and
    // animator, which leaves the ragdoll in charge of the body.
    EXPECT_EQ(body.GetComponent<game::ThirdPersonCharacter>(), nullptr);
    EXPECT_EQ(body.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(body.GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(body.GetComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(Ragdolled(enemy));
    EXPECT_EQ(game::AchievementsManager::CurrentXP() - xpBefore, attacker ? 100 : 0);
    EXPECT_EQ(game::Dostizhenia::KilledPeople(), attacker ? 1 : 0);
    GameObject* money = GameObject::Find("MoneyPickup");
    ASSERT_NE(money, nullptr);
    // A metre above where the fallen body lies (its root went to the hips).
    EXPECT_LT(glm::distance(money->transform().position(), body.transform().position() + Vector3(0.0f, 1.0f, 0.0f)),
              1e-4f);
    EXPECT_EQ(money->transform().rotation(), engine::kIdentityRotation);

    // The reference turns false once the object is destroyed, so it can be tested after the body
    // is gone. The checks at 9.9 and 10.1 seconds put the removal between them.
    const engine::Ref<GameObject> corpse(&body);
    StepSeconds(9.9);
    EXPECT_TRUE(corpse);
    StepSeconds(0.2);
    EXPECT_FALSE(corpse);
    // The player and the money would otherwise remain for the second pass, where Find looks both
    // up by name and could return the old ones.
    engine::Destroy(&player->gameObject());
    if (GameObject* left = GameObject::Find("MoneyPickup")) engine::Destroy(left);
    Step(1, lifetest::kFrame);
  }
}

TEST_F(Damage, FivePelletsInOneStepRunTheDeathOnce) {
  MakePlayer(Vector3(20.0f, 0.0f, 0.0f));
  CharLife* enemy = MakeCharacter("Enemy", Vector3(0.0f), 100.0f);
  enemy->money.path = "templates/MoneyPickup";
  enemy->gameObject().AddComponent<game::AttakeOnPlayer>();
  Step(2, lifetest::kFrame);
  const int xpBefore = game::AchievementsManager::CurrentXP();
  // Life runs 100, 70, 40, 10, -20, so the fourth pellet kills. A fifth that still counted would
  // leave -50 and could pay the reward again.
  for (int pellet = 0; pellet < 5; ++pellet) enemy->SetDamage(30.0f, 1.0f);
  EXPECT_FLOAT_EQ(enemy->lifes, -20.0f);  // the fifth pellet found no controller
  EXPECT_EQ(game::AchievementsManager::CurrentXP() - xpBefore, 100);
  EXPECT_EQ(game::Dostizhenia::KilledPeople(), 1);
  int packs = 0;
  engine::ForEachSceneObject([&](GameObject& go) { packs += go.name() == "MoneyPickup" ? 1 : 0; });
  EXPECT_EQ(packs, 1);
}

TEST_F(Damage, ThePlayersDeathEndsTheGameOnceAndARevivalRestoresFullLife) {
  auto* menu = GameObject::Create("GameMenu")->AddComponent<game::GameMenu>();
  CharLife* player = MakePlayer();
  // Life is 100 times this value, so a revival must give 150 rather than the usual 100.
  player->GetComponent<game::CharParameters>()->SetMax_health(1.5f);
  Step(2, lifetest::kFrame);

  // 150 minus 200 leaves -50, and the further hit of 10 below makes it -60.
  player->SetDamage(200.0f, 0.0f);
  EXPECT_EQ(menu->endCount(), 1);
  EXPECT_FALSE(menu->Won());
  EXPECT_EQ(menu->Gold(), 0);
  EXPECT_EQ(menu->XP(), 0);
  EXPECT_EQ(menu->Progress(), -1);
  EXPECT_TRUE(Ragdolled(player));
  // The dead player stays whole and keeps taking hits; the menu has ended.
  player->SetDamage(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(player->lifes, -60.0f);
  EXPECT_EQ(menu->endCount(), 1);
  ASSERT_NE(player->GetComponent<game::ThirdPersonCharacter>(), nullptr);

  menu->ReplaySuccess();
  EXPECT_FLOAT_EQ(player->lifes, 150.0f);
  // A second death after the revival ends again, with one revive handler.
  player->SetDamage(150.0f, 0.0f);
  EXPECT_EQ(menu->endCount(), 2);
  // Spoils the life by hand so that the second revival has something to restore; otherwise 150
  // could be a leftover.
  player->lifes = 5.0f;
  menu->ReplaySuccess();
  EXPECT_FLOAT_EQ(player->lifes, 150.0f);
}

// Moving the stick asks to stand up; a dead hero must not, however long he
// lies, until a revive gives him his life back.
TEST_F(Damage, ADeadPlayerStaysDownUnderInputUntilARevive) {
  auto* menu = GameObject::Create("GameMenu")->AddComponent<game::GameMenu>();
  CharLife* player = MakePlayer();
  auto* tpc = player->GetComponent<game::ThirdPersonCharacter>();
  Step(2, lifetest::kFrame);
  player->SetDamage(100.0f, 0.0f);
  ASSERT_TRUE(Ragdolled(player));
  for (int i = 0; i < 250; ++i) {  // 5 s of forward input
    tpc->Move(Vector3(0.0f, 0.0f, 1.0f), false, false);
    Step(1, lifetest::kFrame);
  }
  EXPECT_EQ(player->GetComponent<game::RagdollHelper>()->state, game::RagdollState::ragdolled);

  menu->ReplaySuccess();
  // Five frames are a tenth of a second, short enough to catch the body while it is still
  // blending.
  for (int i = 0; i < 5; ++i) {
    tpc->Move(Vector3(0.0f, 0.0f, 1.0f), false, false);
    Step(1, lifetest::kFrame);
  }
  // Getting up: blending back into the animation.
  EXPECT_EQ(player->GetComponent<game::RagdollHelper>()->state, game::RagdollState::blendToAnim);
}

TEST_F(Damage, OnlyNonPlayersAskForAHealthBar) {
  // The bars are created before the characters, so they are there to receive the requests made
  // when a character is enabled.
  auto* bars = GameObject::Create("Healthbars")->AddComponent<game::Healthbars>();
  CharLife* player = MakePlayer();
  CharLife* pedestrian = MakeCharacter("Pedestrian", Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_TRUE(bars->HasTarget(pedestrian->gameObject()));
  EXPECT_FALSE(bars->HasTarget(player->gameObject()));
  // Enabling the character again repeats its request, and the list must still hold a single entry
  // for it.
  pedestrian->SetEnabled(false);
  pedestrian->SetEnabled(true);
  EXPECT_EQ(bars->listData.size(), 1u);
}

TEST_F(Damage, FireEatsTheWholeHitFromTheResistanceThenHurts) {
  CharLife* life = MakeCharacter("Target", Vector3(0.0f));
  // A single point of resistance absorbs the whole hit of 40: life stays at 100 and resistance
  // drops to 1 - 40 = -39. With nothing positive left, the next hit goes to life in full, from 100
  // to 60.
  life->fireResistance = 1.0f;
  life->DealFireDamage(40.0f);
  EXPECT_FLOAT_EQ(life->lifes, 100.0f);
  EXPECT_FLOAT_EQ(life->FireResistance(), -39.0f);
  life->DealFireDamage(40.0f);
  EXPECT_FLOAT_EQ(life->lifes, 60.0f);
  EXPECT_TRUE(Ragdolled(life));  // fire always knocks down
  life->RenewFireResistance();
  EXPECT_FLOAT_EQ(life->FireResistance(), 50.0f);
}

TEST_F(Damage, CharactersLiveAtTheTopOfTheScene) {
  GameObject* spawner = GameObject::Create("Spawner");
  spawner->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  CharLife* life = MakeCharacter("Child", Vector3(6.0f, 0.0f, 0.0f));
  // Parents the character under an object at x = 5. After one frame it must be detached again with
  // its world position kept, so x is still 6 and has not become an offset from the spawner.
  life->transform().SetParent(&spawner->transform());
  Step(1, lifetest::kFrame);
  EXPECT_EQ(life->transform().parent(), nullptr);
  EXPECT_NEAR(life->transform().position().x, 6.0f, 1e-4f);
}

}  // namespace
