/*
 * Drives the combat scenes through console commands and compares the text they return, so the
 * tests need no input or window. Load brings up a scene and Run executes one command line. The
 * save test also reads the key-value store directly.
 */
#include "engine/core/Console.h"
#include "game/progress/RegisterProgress.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

class TrainingCombat : public coretest::RuntimeTest {
protected:
  TrainingCombat() {
    // The store lives in memory, so what a test saves stays out of any file.
    engine::KeyValueStore::OpenInMemory();
    game::RegisterProgress();
    combattest::RegisterAll();
  }
  void Load(const char* scene) {
    EXPECT_TRUE(runtime_.scenes().LoadScene(scene));
    // Each error logged during loading becomes a failure that shows its text.
    for (const std::string& line : log_.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    Step();
  }
  static std::string Run(const std::string& line) { return engine::Console::Execute(line); }
};

TEST_F(TrainingCombat, FiredRoundsAreGoneAndTheRestIsSavedWithOwnership) {
  Load("Training");
  EXPECT_EQ(Run("give pistol"), "owned pistol");
  EXPECT_EQ(Run("ammo pistol 20"), "pistol stock 20");
  // Of the 20 rounds, 12 fill the magazine and 8 stay in stock.
  EXPECT_EQ(Run("nextweapon"), "pistol 12/12 stock 8");
  for (int i = 0; i < 5; ++i) Run("fire");
  EXPECT_EQ(Run("weapon"), "pistol 7/12 stock 8");
  EXPECT_EQ(Run("nextweapon"), "noWeapon 0/0");
  Step(11 * 60);  // past the first periodic save
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  EXPECT_EQ(store.GetInt("inventarDEgalWhiteMan", -1), 1);
  // The 5 fired rounds are gone: 7 in the magazine plus 8 in stock make 15.
  EXPECT_EQ(store.GetInt("inventarPatronsPistolWhiteMan", -1), 15);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(TrainingCombat, CommandsRefuseBadInput) {
  Load("Training");
  // rfind from position 0 tests only the start, so the message may go on after it.
  EXPECT_EQ(Run("give bazooka").rfind("error: give: unknown weapon 'bazooka'", 0), 0u);
  EXPECT_EQ(Run("give noWeapon"), "error: give: bare hands are always owned");
  EXPECT_EQ(Run("ammo knife 5"), "error: ammo: knife uses no ammunition");
  EXPECT_EQ(Run("ammo pistol -3"), "error: ammo: N must be 0 or more");
  EXPECT_EQ(Run("weapon"), "noWeapon 0/0");
}

TEST_F(TrainingCombat, RangeSceneLoadsEveryWeaponCleanly) {
  Load("Range");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  // Walking into the rack hands out every weapon.
  EXPECT_EQ(Run("nextweapon"), "knife 0/0");
}

}  // namespace
