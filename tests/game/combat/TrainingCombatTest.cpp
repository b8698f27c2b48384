/*
 * Plays the Training scene through console commands, with an in-memory store, and checks the
 * replies, the saved values and the objects in the scene. Load brings the scene up and must come
 * before the other helpers, since the commands and lookups work on what it loaded. The weapon
 * replies give the magazine over its capacity and then the rounds left in stock, so one line shows
 * both sides of a reload.
 */
#include <algorithm>

#include "engine/core/Console.h"
#include "game/progress/RegisterProgress.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

class TrainingCombat : public coretest::RuntimeTest {
protected:
  TrainingCombat() {
    engine::KeyValueStore::OpenInMemory();
    game::RegisterProgress();
    combattest::RegisterAll();
  }
  void Load(const char* scene) {
    EXPECT_TRUE(runtime_.scenes().LoadScene(scene));
    // Errors logged while loading become test failures one by one, so the messages themselves show
    // up in the report.
    for (const std::string& line : log_.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    Step();
  }
  static std::string Run(const std::string& line) { return engine::Console::Execute(line); }
  static int Count(const std::string& name) {
    int n = 0;
    engine::ForEachSceneObject([&](engine::GameObject& go) {
      if (go.name() == name && !go.IsDestroyed()) ++n;
    });
    return n;
  }
};

TEST_F(TrainingCombat, FiredRoundsAreGoneAndTheRestIsSavedWithOwnership) {
  Load("Training");
  EXPECT_EQ(Run("give pistol"), "owned pistol");
  EXPECT_EQ(Run("ammo pistol 20"), "pistol stock 20");
  // The 20 rounds split into 12 in the magazine and 8 in stock. Five shots leave 7, and putting
  // the pistol away returns them, so 7 + 8 = 15 is what must be saved.
  EXPECT_EQ(Run("nextweapon"), "pistol 12/12 stock 8");
  for (int i = 0; i < 5; ++i) Run("fire");
  EXPECT_EQ(Run("weapon"), "pistol 7/12 stock 8");
  EXPECT_EQ(Run("nextweapon"), "noWeapon 0/0");
  Step(11 * 60);  // past the first periodic save
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  EXPECT_EQ(store.GetInt("inventarDEgalWhiteMan", -1), 1);
  EXPECT_EQ(store.GetInt("inventarPatronsPistolWhiteMan", -1), 15);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(TrainingCombat, CommandsRefuseBadInput) {
  Load("Training");
  // rfind with position 0 matches at the start alone, so the reply may go on after this text.
  EXPECT_EQ(Run("give bazooka").rfind("error: give: unknown weapon 'bazooka'", 0), 0u);
  EXPECT_EQ(Run("give noWeapon"), "error: give: bare hands are always owned");
  EXPECT_EQ(Run("ammo knife 5"), "error: ammo: knife uses no ammunition");
  EXPECT_EQ(Run("ammo pistol -3"), "error: ammo: N must be 0 or more");
  EXPECT_EQ(Run("weapon"), "noWeapon 0/0");
}

TEST_F(TrainingCombat, RackHandsOutEveryWeaponAndAmmunition) {
  Load("Training");
  engine::GameObject* player = engine::GameObject::Find("Player");
  engine::GameObject* rack = engine::GameObject::Find("WeaponRack");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(rack, nullptr);
  EXPECT_EQ(Run("nextweapon"), "noWeapon 0/0");  // nothing owned at the start
  player->transform().SetPosition(rack->transform().position());
  Step(5);
  EXPECT_TRUE(log_.Contains("weapon rack: every weapon and 60 rounds each"));
  // A weapon that uses ammunition loads a full magazine out of its 60 rounds: 60 - 12 = 48 for the
  // pistol, 60 - 3 = 57 for the molotov.
  const char* expected[] = {"knife 0/0",
                            "pistol 12/12 stock 48",
                            "automatic 30/30 stock 30",
                            "shotgun 6/6 stock 54",
                            "rocketgun 1/1 stock 59",
                            "molotov 3/3 stock 57",
                            "noWeapon 0/0"};
  for (const char* line : expected) EXPECT_EQ(Run("nextweapon"), line);
}

TEST_F(TrainingCombat, HeldPistolStrikesSparksOffTheCratesAheadAndPushesThem) {
  Load("Training");
  engine::GameObject* player = engine::GameObject::Find("Player");
  auto* crate = engine::GameObject::Find("Crate")->GetComponent<engine::Rigidbody>();
  ASSERT_NE(crate, nullptr);
  Run("give pistol");
  Run("ammo pistol 12");
  Run("nextweapon");
  Step(30);  // the crates settle
  // Face the stack from three metres.
  const engine::Vector3 target = crate->transform().position();
  player->transform().SetPosition({target.x, 0.0f, target.z - 3.0f});
  Step(5);
  // All 12 rounds went into the magazine on the switch, so one shot leaves 11 and no stock.
  EXPECT_EQ(Run("fire"), "pistol 11/12 stock 0");
  EXPECT_EQ(Count("Sparks"), 1);
  EXPECT_EQ(Count("Blood"), 0);
  Step(2);
  // The shot leaves the hand at shoulder height: it strikes the stack's top
  // crate and throws it off the stack, away from the player.
  float fastest = 0.0f;
  // The fastest of the three is taken, so the test does not depend on which crate ended up on top.
  for (const char* name : {"Crate", "Crate2", "Crate3"}) {
    fastest = std::max(fastest, engine::GameObject::Find(name)->GetComponent<engine::Rigidbody>()->velocity().z);
  }
  EXPECT_GT(fastest, 2.0f);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
