// The pedestrian spawner's distances and the room it needs.

#include "game/world/PedestrianLook.h"
#include "game/world/Peshehod_mark.h"
#include "game/world/Peshehodes.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

using game::Peshehodes;

class PeshehodesTest : public PopulationTest {
protected:
  Peshehodes& MakeSpawner(const Vector3& mark) {
    GameObject* spawner = GameObject::Create("PeshehodMarks");
    Point("PeshehodMark_0", mark, &spawner->transform());
    auto* people = spawner->AddComponent<Peshehodes>();
    people->chars_prefs = {engine::TemplateRef{"tests/PlainTemplate"}};
    Step();
    return *people;
  }
};

struct MarkCase {
  const char* what;
  Vector3 mark;
  bool carNearby;
  bool spawns;
};

TEST_F(PeshehodesTest, AMarkerHalfToAllOfTheDistanceAwayIsUsedUnlessACarStandsWithinThreeMetres) {
  const MarkCase cases[] = {
      {"20 m away", {0, 0.5f, 20}, false, false},
      {"30 m away", {0, 0.5f, 30}, false, true},
      {"30 m away, a car 2.5 m off", {0, 0.5f, 30}, true, false},
      {"30 m behind", {0, 0.5f, -30}, false, true},
      {"55 m away", {0, 0.5f, 55}, false, false},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    Peshehodes& people = MakeSpawner(c.mark);
    GameObject* car = c.carNearby ? BodyWithChildCollider(c.mark + Vector3(2.5f, -0.5f, 0)) : nullptr;
    Step();
    const GameObject* person = people.TrySpawn(camera_->transform().position());
    EXPECT_EQ(person != nullptr, c.spawns);
    if (person != nullptr) {
      EXPECT_NEAR(person->transform().position().y, 0.0f, 1e-3f);  // on the ground below the marker
      EXPECT_EQ(people.chars.size(), 1u);
    }
    EXPECT_NE(people.marks[0]->GetComponent<game::Peshehod_mark>(), nullptr);
    engine::Destroy(&people.gameObject());
    if (car != nullptr) engine::Destroy(car);
    if (person != nullptr) engine::Destroy(const_cast<GameObject*>(person));
    Step();
  }
}

TEST_F(PeshehodesTest, OnePersonATickAndATickThatSpawnedRemovesNoOne) {
  Peshehodes& people = MakeSpawner({0, 0.5f, 30});
  people.limit = 2;
  // Someone who wandered 60 m off is removed only in a tick without a
  // spawn: the first tick places a person and leaves the walker; the next,
  // at the limit, spawns nothing and removes it.
  GameObject* walker = GameObject::Create("Walker");
  walker->transform().SetPosition({0, 0, -60});
  people.chars.emplace_back(walker);
  const engine::Ref<GameObject> walkerRef(walker);
  people.t1 = 0.0f;
  StepSeconds(1.35);
  EXPECT_EQ(people.chars.size(), 2u);
  EXPECT_TRUE(walkerRef);
  StepSeconds(1.3);
  EXPECT_FALSE(walkerRef);
}

TEST_F(PeshehodesTest, WithoutAMainCameraNoOneIsPlaced) {
  Peshehodes& people = MakeSpawner({0, 0.5f, 30});
  engine::Destroy(&camera_->gameObject());
  StepSeconds(3.0);
  EXPECT_TRUE(people.chars.empty());
}

TEST_F(PeshehodesTest, PedestriansOfOneTemplateLookDifferentAndTheGameRandomSequenceIsUntouched) {
  GameObject* prototype = engine::TemplateRef{"templates/Pedestrian"}.Prototype();
  ASSERT_NE(prototype, nullptr);
  engine::Random::Seed(4);
  const float before = engine::Random::value();
  engine::Random::Seed(4);
  int hats = 0;
  float smallest = 9.0f, tallest = 0.0f;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 20; ++i) {
    crowd.push_back(engine::Instantiate(*prototype, {i * 3.0f, 0, 40}, engine::Quaternion(1, 0, 0, 0)));
  }
  EXPECT_EQ(engine::Random::value(), before) << "dressing drew from the game's random sequence";
  Step();
  for (GameObject* person : crowd) {
    const auto* look = person->GetComponent<game::PedestrianLook>();
    ASSERT_NE(look, nullptr);
    hats += look->wearsHat() ? 1 : 0;
    smallest = std::min(smallest, person->transform().localScale().x);
    tallest = std::max(tallest, person->transform().localScale().x);
    EXPECT_EQ(person->transform().Find("Hips/Spine/Chest/Head/Hat") != nullptr, look->wearsHat());
  }
  EXPECT_GT(hats, 0);
  EXPECT_LT(hats, 20);
  EXPECT_GT(tallest - smallest, 0.05f);
}

// A pedestrian's looks come from its slot and place, so a fresh game dresses
// it as the last one did however many games ran before in the process:
// a benchmark's repetitions and a run replayed after another play alike
// (its size is its body's, and so its walk's).
TEST(PedestrianLookTest, AFreshGameDressesAPedestrianAsTheLastOneDid) {
  auto dress = [] {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::Runtime runtime;
    app::RegisterModules();
    runtime.scenes().CreateEmptyScene("Test");
    GameObject* person =
        engine::TemplateRef{"templates/Pedestrian"}.Instantiate({3.0f, 0.0f, 7.0f}, engine::kIdentityRotation);
    runtime.Frame(coretest::kFrame);
    const auto* look = person != nullptr ? person->GetComponent<game::PedestrianLook>() : nullptr;
    return look != nullptr ? std::pair(person->transform().localScale().x, look->wearsHat()) : std::pair(0.0f, false);
  };
  const auto first = dress();
  ASSERT_GT(first.first, 0.0f);
  for (int game = 0; game < 3; ++game) EXPECT_EQ(dress(), first);
}

}  // namespace
}  // namespace population
