// The city left running: traffic keeps flowing and people keep appearing
// around a hero who moves about the town. Two minutes of game time here;
// HEROCITY_SOAK_MINUTES=10 runs the long soak the same way.

#include <cstdlib>
#include <set>

#include "engine/core/Console.h"
#include "game/world/EmptyCarsGenerator.h"
#include "game/world/Peshehodes.h"
#include "game/world/TrafficCarsGenerator.h"
#include "game/world/TrafficCensus.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

double SoakMinutes() {
  const char* text = std::getenv("HEROCITY_SOAK_MINUTES");
  const double minutes = text != nullptr ? std::atof(text) : 0.0;
  return minutes > 0.0 ? minutes : 2.0;
}

class Level1Traffic : public coretest::RuntimeTest {
protected:
  Level1Traffic() {
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(21);
    engine::Device::SetScreenSize(1280, 720);
    app::RegisterModules();
    loaded_ = runtime_.scenes().LoadScene("Level1");
    // The city without its story and jobs: the opening cut-scene would keep
    // the hero out of sight, and the jobs are tested on their own.
    if (engine::GameObject* jobs = engine::GameObject::Find("JobSystems")) engine::Destroy(jobs);
    // The plaza's fighters would end the walk early.
    for (const char* name : {"EnemyFist", "EnemyFist2", "EnemyFist3"}) {
      if (GameObject* fighter = GameObject::Find(name)) engine::Destroy(fighter);
    }
    Step();
  }
  ~Level1Traffic() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }
  bool loaded_ = false;
};

TEST_F(Level1Traffic, TrafficFlowsAndPeopleKeepAppearingOutOfReachWhileTheHeroMovesAbout) {
  ASSERT_TRUE(loaded_);
  auto* traffic = engine::FindObjectOfType<game::TrafficCarsGenerator>();
  auto* parked = engine::FindObjectOfType<game::EmptyCarsGenerator>();
  auto* people = engine::FindObjectOfType<game::Peshehodes>();
  auto* census = engine::FindObjectOfType<game::TrafficCensus>();
  ASSERT_TRUE(traffic && parked && people && census);
  GameObject* player = GameObject::Find("Player");
  const std::vector<GameObject*> marks = [] {
    std::vector<GameObject*> out;
    for (engine::Transform* t : GameObject::Find("PeshehodMarks")->transform().children())
      out.push_back(&t->gameObject());
    return out;
  }();

  const int seconds = static_cast<int>(SoakMinutes() * 60.0);
  std::set<const GameObject*> seenPeople;
  int appearedLastMinute = 0, appearedNear = 0, maxDriving = 0;
  for (int second = 0; second < seconds; ++second) {
    // A new street every 20 s: the hero is set down on a sidewalk.
    if (second % 20 == 0) {
      const Vector3 at = marks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(marks.size())))]
                             ->transform()
                             .position();
      player->transform().SetPosition(at);
      if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
    }
    Step(60);
    const Vector3 eye = engine::Camera::main()->transform().position();
    for (const auto& person : people->chars) {
      if (!person || !seenPeople.insert(person.Get()).second) continue;
      if (glm::distance(person->transform().position(), eye) < people->dist * 0.5f - 2.0f) ++appearedNear;
      if (second >= seconds - 60) ++appearedLastMinute;
    }
    ASSERT_LE(traffic->trackedCount(), traffic->limit);
    ASSERT_LE(parked->trackedCount(), parked->limit);
    ASSERT_LE(static_cast<int>(people->chars.size()), people->limit);
    maxDriving = std::max(maxDriving, census->counts().driving);
  }
  EXPECT_LE(census->longestOffGraph(), 3.0f) << engine::Console::Execute("traffic");
  EXPECT_LE(census->longestStanding(), 20.0f) << engine::Console::Execute("traffic");
  EXPECT_GE(maxDriving, traffic->limit / 2);
  EXPECT_EQ(appearedNear, 0);
  EXPECT_GT(appearedLastMinute, 0) << "no one appeared in the last minute";
  EXPECT_GT(static_cast<int>(seenPeople.size()), people->limit * 2);
}

}  // namespace
}  // namespace population
