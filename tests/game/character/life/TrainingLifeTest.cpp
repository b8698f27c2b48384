/*
 * Plays the Training scene as a whole, with the app's modules registered, and checks that life,
 * flight and death work together there. The fixture loads the scene afresh for each test over an
 * in-memory store; the tests then act through console commands and the input system and read the
 * result from the scene's objects, the console's replies or the store.
 */
#include "app/Modules.h"
#include "engine/core/Console.h"
#include "engine/platform/Input.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::Console;
using engine::GameObject;

class TrainingLife : public coretest::RuntimeTest {
protected:
  // The store and the loaded progress are reset before the scene loads, so nothing earned in an
  // earlier test is carried over, and the fixed seed makes the random rolls repeat. The load is
  // checked with EXPECT because gtest's fatal assertions can't be used in a constructor.
  TrainingLife() {
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(3);
    app::RegisterModules();
    EXPECT_TRUE(runtime_.scenes().LoadScene("Training"));
    Step();
  }
  // Counts 60 steps to the second; the added half rounds to the nearest step, so 9.5 s gives 570.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(TrainingLife, LoadsCleanlyWithWaterMoneyButtonsAndMenu) {
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  for (const auto& l : log_.Texts(engine::LogLevel::Error)) fprintf(stderr, "DBG %s\n", l.c_str());
  for (const char* name : {"DeepWater", "MoneyPickup", "AidButton", "EnergyButton", "GameMenu", "UserPanel"}) {
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  }
}

TEST_F(TrainingLife, TheDamageCommandTakesThePlayersLife) {
  Step(10);
  EXPECT_EQ(Console::Execute("damage Player 30 0"), "Player life 70");
  EXPECT_NE(Console::Execute("player").find(" life 70 "), std::string::npos);
  EXPECT_EQ(Console::Execute("damage Terrain 1 0"), "error: damage: no character 'Terrain'");
  // Only the start of the reply is compared, so the wording of the number error may change freely.
  EXPECT_EQ(Console::Execute("damage Player x 0").rfind("error: damage: ", 0), 0u);
  EXPECT_EQ(Console::Execute("damage Player 1"), "error: damage: usage: damage NAME V P");
}

TEST_F(TrainingLife, AFlightToThirtyMetresLeavesAHeightRecord) {
  GameObject* player = GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  // A flight goes forward as it climbs: turn away from the props ahead of
  // the start, since a wall met at flying speed knocks the flyer down. The
  // controller turns back to its remembered heading on every move.
  const engine::Quaternion back = glm::angleAxis(glm::pi<float>(), engine::Vector3(0.0f, 1.0f, 0.0f));
  player->transform().SetRotation(back);
  player->GetComponent<game::ThirdPersonCharacter>()->prevRotationY = back;
  runtime_.System<engine::InputSystem>().SetButton("Jump", true);
  // Gives up after 1200 frames, so a flyer that never gets there fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 60 * 20 && player->transform().position().y < 30.0f; ++i) Step();
  EXPECT_GE(player->transform().position().y, 30.0f);
  StepSeconds(1.5);  // the probe samples once a second
  EXPECT_GT(engine::KeyValueStore::Instance().GetFloat("maximumHeight"), 25.0f);
}

TEST_F(TrainingLife, APunchedPedestrianFallsIntoARagdollAndIsGoneTenSecondsLater) {
  Step(10);
  const int xpBefore = game::AchievementsManager::CurrentXP();
  // The Ref turns false once the object is destroyed, which lets the test ask about it afterwards;
  // a raw pointer would dangle.
  const engine::Ref<GameObject> pedestrian(GameObject::Find("Pedestrian"));
  ASSERT_TRUE(pedestrian);
  // Bare-handed blows of strength 1: 20 life each, knock-down chance 0.2.
  for (int blow = 0; blow < 5; ++blow) {
    Console::Execute("damage Pedestrian 20 0.2");
    Step(20);
  }
  ASSERT_TRUE(pedestrian);
  EXPECT_EQ(pedestrian->GetComponent<game::ThirdPersonCharacter>(), nullptr);
  EXPECT_TRUE(pedestrian->GetComponent<game::RagdollHelper>()->ragdolled());
  EXPECT_EQ(game::AchievementsManager::CurrentXP(), xpBefore);  // it never attacked the player
  // The 20 frames after the last blow already took a third of a second. If that blow was the fatal
  // one, this check falls at about 9.8 s and the next at about 10.8 s, either side of the ten
  // seconds.
  StepSeconds(9.5);
  EXPECT_TRUE(pedestrian);
  StepSeconds(1.0);
  EXPECT_FALSE(pedestrian);
  EXPECT_EQ(GameObject::Find("Pedestrian"), nullptr);
}

}  // namespace
