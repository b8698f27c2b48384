/*
 * The Training scene is loaded whole and run as a level: standing, flying, spawning, the limits of
 * the field and the music. Much of it goes through console commands, whose answers are compared as
 * text, so the wording of those answers is part of what is tested. The fixture's log is searched
 * for errors that loading or spawning may have caused. Sixty default steps are counted as one
 * second.
 */
#include "app/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

class TrainingScene : public coretest::RuntimeTest {
protected:
  TrainingScene() {
    engine::KeyValueStore::OpenInMemory();
    app::RegisterModules();
    EXPECT_TRUE(runtime_.scenes().LoadScene("Training"));
    Step();
  }
  // Joined into one text for the failure message, since a count alone would not tell which errors
  // were logged.
  std::string ErrorLines() const {
    std::string text;
    for (const std::string& line : log_.Texts(engine::LogLevel::Error)) text += line + "\n";
    return text;
  }
};

TEST_F(TrainingScene, LoadsWithoutErrorsAndThePlayerStandsOnTheTerrain) {
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0) << ErrorLines();
  ASSERT_NE(engine::GameObject::Find("Terrain"), nullptr);
  Step(30);
  const std::string line = engine::Console::Execute("player");
  // The whole line is compared, so the starting life and stamina count too, and a resting place
  // one centimetre off already fails.
  EXPECT_EQ(line, "pos 0.00 0.00 0.00 life 100 stamina 1.000 state grounded");
}

TEST_F(TrainingScene, HoldingJumpFliesThePlayerUp) {
  auto* player = engine::GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  // Facing the open end of the ground, away from the range's crates.
  const engine::Quaternion back = glm::angleAxis(glm::radians(180.0f), engine::Vector3(0, 1, 0));
  player->transform().SetRotation(back);
  // The controller keeps a heading of its own, so it is set together with the transform and the
  // two agree when the flight begins.
  player->GetComponent<game::ThirdPersonCharacter>()->prevRotationY = back;
  runtime_.System<engine::InputSystem>().SetButton("Jump", true);
  Step(240);
  EXPECT_GT(player->transform().position().y, 5.0f);
  EXPECT_NE(engine::Console::Execute("player").find("state flying"), std::string::npos);
}

TEST_F(TrainingScene, ConsoleSpawnsAndKnocksDownCharacters) {
  const std::string name = engine::Console::Execute("spawn Pedestrian 2 0 -4");
  EXPECT_EQ(name, "Pedestrian4");
  EXPECT_EQ(engine::Console::Execute("ragdoll Pedestrian4"), "Pedestrian4 ragdolled");
  // Searching backwards from position 0 can match just at the start, so this asks whether the
  // answer begins with "error: ".
  EXPECT_EQ(engine::Console::Execute("spawn Nobody 0 0 0").rfind("error: ", 0), 0u);
  // The terrain exists but is no character, so being found by name is not enough.
  EXPECT_EQ(engine::Console::Execute("ragdoll Terrain"), "error: ragdoll: no character 'Terrain'");
  EXPECT_EQ(engine::Console::Execute("spawn ../x 0 0 0"), "error: spawn: bad template name '../x'");
}

TEST_F(TrainingScene, SpawnRefusesPositionsOutsideTheWorld) {
  // Most of these lie one metre past a limit: 10000 either way along z, and -1000 to 10000 in
  // height. The others are a huge number, one that is not a number and an infinite one.
  const char* outside[] = {"spawn EnemyFist 1e30 0 0",  "spawn EnemyFist 0 0 -10001", "spawn EnemyFist 0 -1001 0",
                           "spawn EnemyFist 0 10001 0", "spawn EnemyFist nan 0 0",    "spawn EnemyFist 0 inf 0"};
  for (const char* line : outside) {
    EXPECT_EQ(engine::Console::Execute(line).rfind("error: spawn: ", 0), 0u) << line;
  }
  // The limits themselves are still allowed. The number 3 also shows that the six refused commands
  // used up no names.
  EXPECT_EQ(engine::Console::Execute("spawn EnemyFist 10000 -1000 -10000"), "EnemyFist3");
  Step(5);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0) << ErrorLines();
}

// Copies are numbered on from the highest number the scene already uses,
// and keep counting after a copy is gone.
TEST_F(TrainingScene, SpawnedCopiesGetNamesNoOtherObjectHas) {
  EXPECT_EQ(engine::Console::Execute("spawn Pedestrian 2 0 -4"), "Pedestrian4");
  EXPECT_EQ(engine::Console::Execute("spawn Pedestrian 3 0 -4"), "Pedestrian5");
  // The copy with the highest number is removed, so counting from the names still present would
  // hand out 5 again instead of 6.
  engine::Destroy(engine::GameObject::Find("Pedestrian5"));
  Step();
  EXPECT_EQ(engine::Console::Execute("spawn Pedestrian 4 0 -4"), "Pedestrian6");
  // Each template has its own count: EnemyFist goes on from 3 although Pedestrian has reached 6.
  EXPECT_EQ(engine::Console::Execute("spawn EnemyFist 5 0 -4"), "EnemyFist3");
  EXPECT_EQ(engine::Console::Execute("spawn EnemyFist 6 0 -4"), "EnemyFist4");
}

// Flying full tilt at each edge of the field, and straight up, the hero
// stays inside it, above ground, and the land goes on past the edge.
TEST_F(TrainingScene, TheFieldHasWallsACeilingAndGroundToTheHorizon) {
  auto* player = engine::GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  auto* tpc = player->GetComponent<game::ThirdPersonCharacter>();
  auto& input = runtime_.System<engine::InputSystem>();
  for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // The four flights share one player, so each starts again from the middle, 30 m up.
    player->transform().SetPosition({0.0f, 30.0f, 0.0f});
    const engine::Quaternion facing = glm::angleAxis(glm::radians(yaw), engine::Vector3(0, 1, 0));
    player->transform().SetRotation(facing);
    tpc->prevRotationY = facing;
    input.SetButton("Jump", true);
    for (int second = 0; second < 120; ++second) {  // far more than the field is wide
      // Refilled every second, so exhaustion cannot knock him down and cut the flight short of the
      // wall.
      tpc->staminaParam = 1.0f;
      Step(60);
    }
    input.SetButton("Jump", false);
    // Ten seconds without the button, so the height is checked after he has had time to come down.
    Step(600);
    const engine::Vector3 p = player->transform().position();
    EXPECT_LT(std::abs(p.x), 1001.0f) << yaw;  // the walls stand from 1000 to 1002
    EXPECT_LT(std::abs(p.z), 1001.0f) << yaw;
    EXPECT_GT(p.y, -1.0f) << yaw;
    EXPECT_LT(p.y, 500.0f) << yaw;
  }
  engine::RaycastHit hit;
  // Both points lie well past the walls. The rays start at 50 m and are 100 m long, so they find
  // ground down to a height of -50.
  for (const engine::Vector3 far : {engine::Vector3(0, 50, 2000), engine::Vector3(-3000, 50, 0)}) {
    EXPECT_TRUE(engine::Physics::Raycast(far, engine::Vector3(0, -1, 0), hit, 100.0f)) << far.x << " " << far.z;
  }
}

// The level plays its music from the object cut-scenes silence by name.
TEST_F(TrainingScene, MusicPlaysFromTheMusicObject) {
  Step(5);
  const engine::GameObject* music = engine::GameObject::Find("MMusic");
  ASSERT_NE(music, nullptr);
  const auto* source = music->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
