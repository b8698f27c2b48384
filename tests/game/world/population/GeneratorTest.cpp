// The generic spawner: batches, pauses, where it may place and when it
// removes.

#include <vector>

#include "game/world/Generator.h"
#include "game/world/SpawnRules.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

using game::Generator;
using game::SpawnRules;

// Drives a generator frame by frame and checks when it fills its list, which points it accepts and
// what it removes. A test builds a spawner with its points as children, sets the generator's
// public fields, then advances game time with Step or StepSeconds. Some tests push objects
// straight into the generator's list, so limits and removals can be checked without waiting for
// spawns. Where bodies are created or moved, a frame runs before the next point is asked for.
class GeneratorTest : public PopulationTest {
protected:
  // A generator on "Spawner" with points behind the camera (never in view),
  // far enough apart that a placed object does not block the next point.
  Generator& MakeGenerator(int points, int limit = 7) {
    GameObject* spawner = GameObject::Create("Spawner");
    // Points sit 12 m apart at x = -30, -18, -6 and so on; eight of them reach x = 54. The gap
    // exceeds the five metres within which a body rejects a point.
    for (int i = 0; i < points; ++i)
      Point("P" + std::to_string(i), {12.0f * i - 30.0f, 0.5f, -30.0f}, &spawner->transform());
    auto* generator = spawner->AddComponent<Generator>();
    generator->templates = {engine::TemplateRef{"tests/PlainTemplate"}};
    generator->limit = limit;
    return *generator;
  }
  static GameObject* Tracked(Generator& generator, const Vector3& at) {
    GameObject* object = GameObject::Create("Old");
    object->transform().SetPosition(at);
    generator.spawnedObjects.emplace_back(object);
    return object;
  }
};

TEST_F(GeneratorTest, ABatchFillsUpToTheLimitOneObjectATenthOfASecondApartThenPauses) {
  constexpr double kDt = 0.01;
  Generator& generator = MakeGenerator(8);
  Step(1, kDt);  // the first frame collects the points
  for (int i = 0; i < 3; ++i) Tracked(generator, {0, 0, -5.0f - i});
  generator.StartGenerate();
  std::vector<double> spawnTimes;
  std::size_t seen = generator.spawnedObjects.size();
  // Three objects are listed and the limit is 7, so four spawns are awaited. The cap of 200 frames
  // is 2 s and ends the loop if spawning stalls.
  for (int frame = 0; frame < 200 && spawnTimes.size() < 4; ++frame) {
    Step(1, kDt);
    if (generator.spawnedObjects.size() > seen) spawnTimes.push_back(frame * kDt);
    seen = generator.spawnedObjects.size();
  }
  ASSERT_EQ(spawnTimes.size(), 4u);
  EXPECT_EQ(generator.trackedCount(), 7);
  for (std::size_t i = 1; i < spawnTimes.size(); ++i) EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 0.1, 0.015);

  // One gone right after the batch: nothing replaces it before the
  // pause after the batch's last step is over.
  engine::Destroy(generator.spawnedObjects.front().Get());
  const double last = spawnTimes.back();
  double refill = -1.0;
  for (int frame = static_cast<int>(last / kDt) + 1; frame < 300 && refill < 0.0; ++frame) {
    Step(1, kDt);
    // The front entry held the destroyed object, so it must refer to a live one again before this
    // counts as a refill.
    if (generator.trackedCount() == 7 && generator.spawnedObjects.front()) refill = frame * kDt;
  }
  ASSERT_GT(refill, 0.0);
  // One 0.1 s step plus a 0.5 s pause, with tolerance for the frame size: the refill must come
  // 0.585 to 0.65 s after the last spawn.
  EXPECT_GE(refill - last, 0.1 + 0.5 - 0.015);
  EXPECT_LE(refill - last, 0.1 + 0.5 + 0.05);
}

struct SightCase {
  const char* what;
  Vector3 point;
  bool wall;
  bool hidden;
};

TEST_F(GeneratorTest, APointInPlainViewNearTheCameraIsNeverHiddenAndOthersAre) {
  const SightCase cases[] = {
      {"30 m ahead, clear", {0, kEyeHeight, 30}, false, false},
      {"30 m ahead, behind a wall", {0, kEyeHeight, 30}, true, true},
      {"45 m ahead with spawn distance 80", {0, kEyeHeight, 45}, false, true},
      {"39 m ahead", {0, kEyeHeight, 39}, false, false},
      {"30 m behind", {0, kEyeHeight, -30}, false, true},
      {"30 m to the side, out of the picture", {30, kEyeHeight, 1}, false, true},
  };
  for (const SightCase& c : cases) {
    GameObject* wall = c.wall ? Wall({0, 2, 15}, {10, 6, 1}) : nullptr;
    Step();
    // With 80 passed in, a clear point 39 m ahead counts as seen and one at 45 m as hidden, so
    // plain view stops mattering somewhere between the two.
    EXPECT_EQ(SpawnRules::HiddenFromCamera(*camera_, c.point, 80.0f), c.hidden) << c.what;
    if (wall != nullptr) engine::Destroy(wall);
    Step();
  }
}

TEST_F(GeneratorTest, OnlyAHiddenPointIsOfferedAndABodyWithinFiveMetresRejectsIt) {
  GameObject* spawner = GameObject::Create("Spawner");
  GameObject* ahead = Point("Ahead", {0, 0.5f, 30}, &spawner->transform());
  auto* generator = spawner->AddComponent<Generator>();
  Step();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(generator->GetSpawnPoint(), nullptr);

  Wall({0, 2, 15}, {10, 6, 1});
  Step();
  EXPECT_EQ(generator->GetSpawnPoint(), ahead);

  // Static scenery beside the point does not count; a parked car does,
  // though its collider sits on a child of the body.
  Wall({3, 1, 30}, {1, 2, 1});
  Step();
  EXPECT_EQ(generator->GetSpawnPoint(), ahead);
  // This body stands 4 m from the point, inside the five metres. Moved to z = 38 it is 8 m away
  // and the point is offered again.
  GameObject* car = BodyWithChildCollider({0, 0, 34});
  Step();
  EXPECT_EQ(generator->GetSpawnPoint(), nullptr);
  car->transform().SetPosition({0, 0, 38});
  Step();
  EXPECT_EQ(generator->GetSpawnPoint(), ahead);
}

TEST_F(GeneratorTest, AnObjectBeyondTheSpawnDistanceGoesAtTheNextPassAndOneWithinStays) {
  Generator& generator = MakeGenerator(1, 2);
  Step();
  GameObject* far = Tracked(generator, {0, 0, -81});
  GameObject* near = Tracked(generator, {0, 0, -79});
  // References are taken first because the raw pointer to a destroyed object must not be used; a
  // reference to it tests false.
  const engine::Ref<GameObject> farRef(far), nearRef(near);
  generator.Despawn();
  Step();
  EXPECT_FALSE(farRef);
  EXPECT_TRUE(nearRef);
  EXPECT_EQ(generator.trackedCount(), 1);
}

TEST_F(GeneratorTest, WhileEveryPointIsRejectedTheBatchRetriesAndNothingIsRemoved) {
  Generator& generator = MakeGenerator(1, 1);
  // The only point is at (-30, 0.5, -30), so a body 2 m from it blocks the whole batch.
  GameObject* blocker = BodyWithChildCollider({-30, 0, -28});
  Step();
  generator.StartGenerate();
  StepSeconds(0.3);
  EXPECT_EQ(generator.trackedCount(), 0);
  // This object alone fills the limit of 1, yet the batch began before it was listed and still
  // places its own, which is why the count reaches 2.
  const engine::Ref<GameObject> far(Tracked(generator, {0, 0, -90}));
  StepSeconds(2.0);
  EXPECT_TRUE(far) << "removed while the batch was still waiting for a point";
  EXPECT_EQ(generator.trackedCount(), 1);

  engine::Destroy(blocker);
  StepSeconds(0.2);
  EXPECT_EQ(generator.trackedCount(), 2);  // the batch's one and the far one
  StepSeconds(1.0);
  EXPECT_FALSE(far);
}

TEST_F(GeneratorTest, AGeneratorWithoutPointsNeverStartsAndStopGenerateEndsTheSequence) {
  auto* lonely = GameObject::Create("Lonely")->AddComponent<Generator>();
  lonely->enableOnStart = true;
  Generator& generator = MakeGenerator(3, 3);
  generator.enableOnStart = true;
  Step();
  EXPECT_FALSE(lonely->generating());
  EXPECT_TRUE(generator.generating());
  // At a tenth of a second apiece, the second that follows would be long enough for all three
  // objects if the sequence still ran.
  generator.StopGenerate();
  StepSeconds(1.0);
  EXPECT_EQ(generator.trackedCount(), 0);
}

TEST_F(GeneratorTest, ANewObjectIsSetDownOnTheGroundBelowItsPoint) {
  Generator& generator = MakeGenerator(1, 1);
  generator.enableOnStart = true;
  Step();
  StepSeconds(0.2);
  ASSERT_EQ(generator.trackedCount(), 1);
  EXPECT_NEAR(generator.spawnedObjects[0]->transform().position().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace population
