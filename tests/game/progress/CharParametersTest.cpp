/*
 * Checks the character component against an in-memory store: loading with clamping, saving by
 * timer, on pause, on quit and on destruction, and pushing values into the movement and life
 * components. Tests mostly build the player with Spawn, change its fields, let frames run, and
 * then read back the fakes or the store. Despawn destroys the player, so a second Spawn in the
 * same test loads what the first one left behind. The character's own keys are the field name
 * followed by WhiteMan, while gold is read under PlayerGold.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
#include "game/progress/CharParameters.h"
#include "game/progress/ILifeParams.h"
#include "game/progress/IMovementParams.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::AchievementsManager;
using game::CharParameters;
using progresstest::ProgressTest;

// Stand-ins for the movement controller and the life component.
class FakeMovement : public engine::Component, public game::IMovementParams {
public:
  // Hold the last value pushed by the component. Zero means nothing was pushed, because a fresh
  // character already pushes 1.
  float speed = 0, strength = 0, stamina = 0;
  void SetAnimSpeedMultiplier(float v) override { speed = v; }
  void SetStrangthParam(float v) override { strength = v; }
  void SetStaminaParam(float v) override { stamina = v; }
};

class FakeLife : public engine::Component, public game::ILifeParams {
public:
  float lifes = 0;
  void SetLifes(float v) override { lifes = v; }
};

class CharParametersTest : public ProgressTest {
protected:
  // The mode is process-wide. Resetting it in the destructor also covers a test that stops at a
  // failed assertion, so the developer key does not stay active in later tests.
  ~CharParametersTest() override { engine::DeveloperMode::Set(false); }
  // The player: controller and life first, so they are found on creation.
  CharParameters* Spawn() {
    object_ = engine::GameObject::Create("Player");
    movement_ = object_->AddComponent<FakeMovement>();
    life_ = object_->AddComponent<FakeLife>();
    return object_->AddComponent<CharParameters>();
  }
  // The frame after Destroy lets the destruction go through before the next Spawn or store check.
  void Despawn() {
    engine::Destroy(object_);
    Step();
  }
  // Adding a half rounds to the nearest frame: 9.9 seconds are 594 frames, and a quotient of
  // 593.9999 would otherwise be cut to 593.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / progresstest::kFrame + 0.5)); }

  // Each Spawn overwrites these pointers. After Despawn they refer to destroyed objects and must
  // not be used until the next Spawn.
  engine::GameObject* object_ = nullptr;
  FakeMovement* movement_ = nullptr;
  FakeLife* life_ = nullptr;
};

TEST_F(CharParametersTest, AFreshStoreGivesTheStartingCharacter) {
  CharParameters* p = Spawn();
  EXPECT_EQ(CharParameters::inst(), p);
  EXPECT_EQ(p->max_speed, 1.0f);
  EXPECT_EQ(p->max_strangth, 1.0f);
  EXPECT_EQ(p->max_stamina, 1.0f);
  EXPECT_EQ(p->max_health, 1.0f);
  // Life is pushed as 100 times max_health, so the starting health of 1 gives 100.
  EXPECT_EQ(life_->lifes, 100.0f);
  EXPECT_EQ(movement_->speed, 1.0f);
  EXPECT_EQ(movement_->strength, 1.0f);
  EXPECT_EQ(movement_->stamina, 1.0f);
  EXPECT_EQ(p->expirencePoints, 0);
  EXPECT_EQ(p->inventarDEgal + p->inventarPatronsPistol + p->inventarGrenades, 0);
}

TEST_F(CharParametersTest, StoredParametersAreClampedToTheirRangesOnLoad) {
  struct Case {
    const char* key;
    float stored;
    // A pointer to member lets one loop check a different field in each row.
    float CharParameters::*field;
    float loaded;
  };
  // The rows show a lower bound of 1 for health and stamina and upper bounds of 2 for speed and 10
  // for strength. A stamina of 4.5 lies inside its range and comes back unchanged.
  const Case cases[] = {
      {"max_speedWhiteMan", 2.7f, &CharParameters::max_speed, 2.0f},
      {"max_healthWhiteMan", 0.0f, &CharParameters::max_health, 1.0f},
      {"max_strangthWhiteMan", 50.0f, &CharParameters::max_strangth, 10.0f},
      {"max_staminaWhiteMan", -3.0f, &CharParameters::max_stamina, 1.0f},
      {"max_staminaWhiteMan", 4.5f, &CharParameters::max_stamina, 4.5f},
  };
  for (const Case& c : cases) {
    // Each row needs an empty store, or the values saved by the previous row's character would be
    // loaded along with this one.
    engine::KeyValueStore::OpenInMemory();
    Store().SetFloat(c.key, c.stored);
    CharParameters* p = Spawn();
    EXPECT_EQ(p->*c.field, c.loaded) << c.key << " " << c.stored;
    Despawn();
  }
}

TEST_F(CharParametersTest, EveryCountSurvivesARestartThroughTheSave) {
  CharParameters* p = Spawn();
  p->inventarMolotov = 3;
  p->inventarGrenades = 2;
  p->inventarAk47 = 1;
  p->expirencePoints = 7;
  p->moneyPremium = 9;
  p->max_health = 12.5f;
  // No save is called here: destroying the character is what writes the counts that the second
  // Spawn reads.
  Despawn();
  CharParameters* again = Spawn();
  EXPECT_EQ(again->inventarMolotov, 3);
  EXPECT_EQ(again->inventarGrenades, 2);
  EXPECT_EQ(again->inventarAk47, 1);
  EXPECT_EQ(again->expirencePoints, 7);
  EXPECT_EQ(again->moneyPremium, 9);
  EXPECT_EQ(again->max_health, 12.5f);
  // life_ is now the second character's fake, so 12.5 × 100 = 1250 shows that loading also pushes
  // the stored health.
  EXPECT_EQ(life_->lifes, 1250.0f);
  EXPECT_EQ(Store().GetInt("inventarMolotovWhiteMan"), 3);
}

TEST_F(CharParametersTest, SettingMoneyLeavesExactlyThatGold) {
  CharParameters* p = Spawn();
  AchievementsManager::AddGold(100);
  // Sets the total instead of adding to it: from 100 gold the result is 30, not 130.
  p->SetMoney(30);
  EXPECT_EQ(Store().GetInt("PlayerGold"), 30);
  EXPECT_EQ(p->Money(), 30);
}

TEST_F(CharParametersTest, EachLevelGainedGivesFivePoints) {
  CharParameters* p = Spawn();
  p->AddExp(2400);  // levels 1, 2 and 3 at once
  EXPECT_EQ(p->Level(), 3);
  EXPECT_EQ(p->Expirence(), 2400);
  // Points are counted per level and not per AddExp call: one call that gains three levels gives 3
  // × 5 = 15.
  EXPECT_EQ(p->expirencePoints, 15);
}

TEST_F(CharParametersTest, TheSettersPushIntoTheControllerAndLife) {
  CharParameters* p = Spawn();
  p->SetMax_speed(1.5f);
  p->SetMax_strangth(3.0f);
  p->SetMax_stamina(2.5f);
  p->SetMax_health(4.0f);
  EXPECT_EQ(movement_->speed, 1.5f);
  EXPECT_EQ(movement_->strength, 3.0f);
  EXPECT_EQ(movement_->stamina, 2.5f);
  EXPECT_EQ(life_->lifes, 400.0f);
}

TEST_F(CharParametersTest, WithoutControllerOrLifeTheSettersOnlySetTheField) {
  // The object carries neither fake, so the component finds nothing to push into and the setters
  // must cope with that.
  CharParameters* p = engine::GameObject::Create("Bare")->AddComponent<CharParameters>();
  p->SetMax_speed(1.5f);
  p->SetMax_health(2.0f);
  EXPECT_EQ(p->max_speed, 1.5f);
  EXPECT_EQ(p->max_health, 2.0f);
}

TEST_F(CharParametersTest, TheRepeatingSaveStartsAfterTenSecondsThenEveryThree) {
  CharParameters* p = Spawn();
  p->inventarAids = 1;
  StepSeconds(9.9);
  // At 9.9 seconds the key is still absent, which also shows that loading does not write it. The
  // checks that follow fall at 10.1, 12.9 and 13.2 seconds, on either side of the saves due at 10
  // and 13.
  EXPECT_FALSE(Store().HasKey("inventarAidsWhiteMan"));
  StepSeconds(0.2);
  EXPECT_EQ(Store().GetInt("inventarAidsWhiteMan"), 1);
  p->inventarAids = 2;
  StepSeconds(2.8);
  EXPECT_EQ(Store().GetInt("inventarAidsWhiteMan"), 1);
  StepSeconds(0.3);
  EXPECT_EQ(Store().GetInt("inventarAidsWhiteMan"), 2);
}

TEST_F(CharParametersTest, QuittingOrGoingToTheBackgroundSavesAtOnce) {
  CharParameters* p = Spawn();
  p->inventarArmor = 4;
  // False means a return to the foreground, which must not save. No frames run in this test, so
  // the timer cannot be the source of the values found below.
  runtime_.NotifyApplicationPause(false);
  EXPECT_FALSE(Store().HasKey("inventarArmorWhiteMan"));
  runtime_.NotifyApplicationPause(true);
  EXPECT_EQ(Store().GetInt("inventarArmorWhiteMan"), 4);
  p->inventarArmor = 5;
  runtime_.NotifyApplicationQuit();
  EXPECT_EQ(Store().GetInt("inventarArmorWhiteMan"), 5);
}

// A wipe followed by a scene load destroys the character after the wipe.
TEST_F(CharParametersTest, NoSaveAfterAWipeBringsTheOldValuesBack) {
  // Stored before Spawn so that the character holds an old value in memory, which a later save
  // could write back after the wipe.
  Store().SetInt("inventarRPGWhiteMan", 1);
  CharParameters* p = Spawn();
  ASSERT_EQ(p->inventarRPG, 1);
  Store().DeleteAll();
  // Thirteen seconds reach the first timed save at 10 and the next one due at 13. Pause, quit and
  // destruction follow, so each way of saving is tried after the wipe.
  StepSeconds(13.0);  // repeating saves
  runtime_.NotifyApplicationPause(true);
  runtime_.NotifyApplicationQuit();
  Despawn();
  EXPECT_FALSE(Store().HasKey("inventarRPGWhiteMan"));
  EXPECT_FALSE(Store().HasKey("max_speedWhiteMan"));

  // The next character starts fresh and saves again.
  CharParameters* next = Spawn();
  EXPECT_EQ(next->inventarRPG, 0);
  next->inventarRPG = 1;
  Despawn();
  EXPECT_EQ(Store().GetInt("inventarRPGWhiteMan"), 1);
}

TEST_F(CharParametersTest, TheDeveloperXPKeyActsOnlyInDeveloperMode) {
  Spawn();
  auto& input = runtime_.System<engine::InputSystem>();
  // The same key press is made with the mode off and then on, so the change from 0 to 500 XP can
  // only come from the mode.
  input.PressKey("O");
  Step(2);
  EXPECT_EQ(AchievementsManager::CurrentXP(), 0);
  engine::DeveloperMode::Set(true);
  input.PressKey("O");
  Step(2);
  EXPECT_EQ(AchievementsManager::CurrentXP(), 500);
}

}  // namespace
