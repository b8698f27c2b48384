/*
 * Loads the real Training scene and drives it mostly through console commands, comparing their
 * text replies with the state of the game. The fixture resets the saved values, the achievements
 * and the random seed before it loads the scene, then runs one step so that the tests start from a
 * live scene. The tests cover the scene's starting cast, a fight that ends in a paid kill, and the
 * replies of the fight command, including its errors.
 */
#include <cstdio>

#include "app/Modules.h"
#include "engine/core/Console.h"
#include "game/ai/AIChar.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/character/CharLife.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/Dostizhenia.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::Console;
using engine::GameObject;

class TrainingAi : public coretest::RuntimeTest {
protected:
  TrainingAi() {
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(5);
    app::RegisterModules();
    EXPECT_TRUE(runtime_.scenes().LoadScene("Training"));
    Step();
  }
  // The two events are static, so handlers subscribed during a test would otherwise outlive it and
  // be called in the next one.
  ~TrainingAi() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }
  // Counts 60 steps to the second; the added 0.5 rounds to the nearest step, so 10 seconds gives
  // 600.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  static float PlayerLife() { return GameObject::Find("Player")->GetComponent<game::CharLife>()->lifes; }
};

TEST_F(TrainingAi, TheGroundHoldsAnEnemyGroupAndAGuardedPerson) {
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  Step(2);
  // rfind with position 0 tests for a prefix: the state and the target must match, while the
  // coordinates after "point" are left open.
  EXPECT_EQ(Console::Execute("ai EnemyFist").rfind("EnemyFist fighting target Player point ", 0), 0u);
  EXPECT_EQ(Console::Execute("ai EnemyPistol").rfind("EnemyPistol fighting target Player point ", 0), 0u);
  EXPECT_EQ(Console::Execute("ai President"), "President standing point none guards 3");
  EXPECT_EQ(Console::Execute("ai Guard").rfind("Guard peaceful target none point ", 0), 0u);
  const GameObject* pedestrian = GameObject::Find("Pedestrian");
  ASSERT_NE(pedestrian, nullptr);
  EXPECT_NE(pedestrian->GetComponent<game::AIChar>(), nullptr);
}

TEST_F(TrainingAi, AnEnemySpawnedNextToThePlayerHurtsItAndItsDeathPaysAKill) {
  // On the side away from the parked car: spawned inside it, the enemy
  // spends the fight shoving the car about instead of reaching the player.
  const std::string name = Console::Execute("spawn EnemyFist -3 0 0");
  ASSERT_EQ(name.rfind("EnemyFist", 0), 0u) << name;
  StepSeconds(10.0);
  EXPECT_LT(PlayerLife(), 100.0f);
  ASSERT_NE(GameObject::Find(name), nullptr);
  // Read after the fight and just before the blow, so the differences below belong to this one
  // death.
  const int xp = game::AchievementsManager::CurrentXP();
  const int kills = game::Dostizhenia::KilledPeople();
  // Whatever the fight left it, the blow reports what remains.
  const float before = GameObject::Find(name)->GetComponent<game::CharLife>()->lifes;
  // With 100 life left, for example, the expected reply ends in "life -900": the damage is not cut
  // off at zero.
  char expected[96];
  std::snprintf(expected, sizeof expected, "%s life %g", name.c_str(), static_cast<double>(before - 1000.0f));
  EXPECT_EQ(Console::Execute("damage " + name + " 1000 0"), expected);
  EXPECT_EQ(game::AchievementsManager::CurrentXP(), xp + 100);
  EXPECT_EQ(game::Dostizhenia::KilledPeople(), kills + 1);
  Step();
  EXPECT_EQ(GameObject::Find(name)->GetComponent<game::AttakeOnPlayer>(), nullptr);
}

TEST_F(TrainingAi, TheFightCommandSetsATargetAndTheAiCommandReportsIt) {
  EXPECT_EQ(Console::Execute("fight Pedestrian Pedestrian2"), "Pedestrian fights Pedestrian2");
  // No step runs between the two commands, so the new target must show at once.
  EXPECT_EQ(Console::Execute("ai Pedestrian").rfind("Pedestrian fighting target Pedestrian2 point ", 0), 0u);
  EXPECT_EQ(Console::Execute("fight Terrain Player"), "error: fight: 'Terrain' is no fighter");
  EXPECT_EQ(Console::Execute("fight Pedestrian Nobody"), "error: fight: no object 'Nobody'");
  EXPECT_EQ(Console::Execute("fight Pedestrian Pedestrian"), "error: fight: a fighter cannot attack itself");
  EXPECT_EQ(Console::Execute("fight Pedestrian"), "error: fight: usage: fight NAME TARGET");
  EXPECT_EQ(Console::Execute("ai Terrain"), "error: ai: 'Terrain' has no brain");
}

}  // namespace
