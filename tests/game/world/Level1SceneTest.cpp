// The committed city scene, loaded as the game loads it.

#include <map>
#include <set>

#include "app/Modules.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "game/character/CharLife.h"
#include "game/world/WaterKill.h"
#include "game/world/CarWayPoint.h"
#include "game/world/WorldRegistration.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CarWayPoint;

// Loads the complete scene anew for each test, so a test may kill characters or move the hero
// without affecting the next.
class Level1Scene : public coretest::RuntimeTest {
protected:
  Level1Scene() {
    // Keeps progress in memory, so the outcome does not depend on a save file and the test leaves
    // none behind.
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    engine::Random::Seed(5);
    app::RegisterModules();
    // The result is stored because a fatal assertion cannot be used in a constructor; the first
    // test checks it.
    loaded_ = runtime_.scenes().LoadScene("Level1");
    // The city without its story and jobs: the opening cut-scene would keep
    // the hero out of sight, and the jobs are tested on their own.
    if (engine::GameObject* jobs = engine::GameObject::Find("JobSystems")) engine::Destroy(jobs);
    // One frame, so that the removal above has gone through before a test starts looking at the
    // scene.
    Step();
  }
  // These events are static and outlive the scene; clearing them drops subscribers that would
  // otherwise carry over into the next test.
  ~Level1Scene() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }

  // The object a ray straight down from `from` lands on, or null.
  static GameObject* Below(const Vector3& from, float length = 3.0f) {
    engine::RaycastHit hit;
    // Null means that nothing lies within `length` metres, so callers check for it before they
    // read the name.
    if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, length)) return nullptr;
    return &hit.collider->gameObject();
  }
  static bool StartsWith(const std::string& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes) {
      // rfind with position 0 matches at the very start or not at all, which makes it a prefix
      // test.
      if (s.rfind(p, 0) == 0) return true;
    }
    return false;
  }
  static std::vector<GameObject*> ChildrenOf(const char* group) {
    std::vector<GameObject*> out;
    // An unknown group gives an empty list rather than a failure, so callers have to check that
    // they got something, or their loops would pass without testing anything.
    if (GameObject* root = GameObject::Find(group)) {
      for (engine::Transform* t : root->transform().children()) out.push_back(&t->gameObject());
    }
    return out;
  }

  bool loaded_ = false;
};

TEST_F(Level1Scene, LoadsWithoutErrorsAndHoldsTheCitysPlaces) {
  ASSERT_TRUE(loaded_);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
  for (const char* name : {"Terrain", "Cinema", "Shop_0", "TaxiStand_0", "Gidrant_0", "CarSpawn_0", "PeshehodMark_0",
                           "Tree_0", "EnemyFist", "WeaponRack", "Main Camera", "Wall_N", "Ceiling"}) {
    EXPECT_NE(GameObject::Find(name), nullptr) << name;
  }
  EXPECT_NE(GameObject::Find("Player"), nullptr);
  for (const char* sea : {"DeepWater_N", "DeepWater_S", "DeepWater_E", "DeepWater_W"}) {
    const GameObject* water = GameObject::Find(sea);
    ASSERT_NE(water, nullptr) << sea;
    EXPECT_NE(water->GetComponent<game::WaterKill>(), nullptr);
    // A trigger does not hold bodies up, so a character can sink into the water instead of
    // standing on it.
    EXPECT_TRUE(water->GetComponent<engine::Collider>()->isTrigger());
  }
}

TEST_F(Level1Scene, TheWayPointGraphHasNoDeadEndsAndIsStronglyConnected) {
  const std::vector<CarWayPoint*> points = engine::FindObjectsOfType<CarWayPoint>();
  ASSERT_GT(points.size(), 1000u);
  std::map<const CarWayPoint*, std::vector<const CarWayPoint*>> forward, backward;
  for (const CarWayPoint* p : points) {
    ASSERT_FALSE(p->list_otm.empty()) << p->gameObject().Path();
    for (const auto& next : p->list_otm) {
      // A reference that the loader could not resolve, or whose target is gone, fails here before
      // it is used as an edge.
      ASSERT_TRUE(next) << p->gameObject().Path();
      forward[p].push_back(next.Get());
      backward[next.Get()].push_back(p);
    }
  }
  // Strongly connected: everything is reachable from one point along the
  // edges, and that point from everything (reachable against them).
  for (auto* edges : {&forward, &backward}) {
    // A flood fill with an explicit stack. With edges A to B and B to A, the fill from A sees two
    // points both ways; with A to B alone the backward pass would stop at one.
    std::set<const CarWayPoint*> seen{points.front()};
    std::vector<const CarWayPoint*> open{points.front()};
    while (!open.empty()) {
      const CarWayPoint* p = open.back();
      open.pop_back();
      for (const CarWayPoint* n : (*edges)[p]) {
        // insert reports true on the first visit only, so each point is expanded once and cycles
        // cannot keep the loop going.
        if (seen.insert(n).second) open.push_back(n);
      }
    }
    EXPECT_EQ(seen.size(), points.size());
  }
}

TEST_F(Level1Scene, WayPointsAndParkedCarsStandOnRoadsAndPedestriansOnSidewalks) {
  for (const CarWayPoint* p : engine::FindObjectsOfType<CarWayPoint>()) {
    // Way points get a longer ray than the default 3 m used for the cars and marks below.
    const GameObject* ground = Below(p->transform().position(), 5.0f);
    ASSERT_NE(ground, nullptr) << p->gameObject().Path();
    // Cars drive through junctions, so those count as ground here; a parked car further down must
    // stand on a road segment.
    EXPECT_TRUE(StartsWith(ground->name(), {"Road_", "Junction_"})) << p->gameObject().Path() << " " << ground->name();
  }
  const std::vector<GameObject*> parked = ChildrenOf("CarSpawns");
  ASSERT_FALSE(parked.empty());
  for (const GameObject* spot : parked) {
    const GameObject* ground = Below(spot->transform().position());
    ASSERT_NE(ground, nullptr) << spot->name();
    EXPECT_TRUE(StartsWith(ground->name(), {"Road_"})) << spot->name() << " " << ground->name();
  }
  const std::vector<GameObject*> marks = GameObject::FindGameObjectsWithTag("PeshehodMark");
  // The two counts must agree, which catches a mark in the group that has lost its tag, as lookups
  // by tag would miss it.
  EXPECT_EQ(marks.size(), ChildrenOf("PeshehodMarks").size());
  ASSERT_FALSE(marks.empty());
  for (const GameObject* mark : marks) {
    GameObject* ground = Below(mark->transform().position());
    ASSERT_NE(ground, nullptr) << mark->name();
    EXPECT_TRUE(StartsWith(ground->name(), {"Sidewalk_", "Quay_", "Pier_"})) << mark->name() << " " << ground->name();
    // The name prefix alone could match something elsewhere in the scene; the ground must also
    // belong to the Terrain hierarchy.
    EXPECT_EQ(ground->transform().root().gameObject().name(), "Terrain");
  }
}

TEST_F(Level1Scene, RoofsAreSolidAndTheWorldIsWalledInAndCovered) {
  int roofs = 0;
  for (GameObject* block : ChildrenOf("Buildings")) {
    for (engine::Transform* t : block->transform().children()) {
      const GameObject& house = t->gameObject();
      if (!StartsWith(house.name(), {"Building_"})) continue;
      const auto* box = house.GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr) << house.name();
      // The house's position is the middle of its box, so the roof is half the height above it. A
      // box 12 m high centred at y = 6 ends at 12; the ray then starts at 13 and reaches down to
      // 11.
      const Vector3 top = house.transform().position() + Vector3(0, box->size().y / 2.0f, 0);
      EXPECT_EQ(Below(top + Vector3(0, 1, 0), 2.0f), &house);
      ++roofs;
    }
  }
  // Guards against passing with hardly any houses, for instance after the group or the name prefix
  // has changed.
  EXPECT_GT(roofs, 200);
  engine::RaycastHit hit;
  for (const Vector3& out : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
    // From low over the streets to far above the roofs. Near the ground a house may stop the ray
    // before the wall does, so several names are accepted.
    for (const float height : {2.0f, 150.0f, 380.0f}) {
      ASSERT_TRUE(engine::Physics::Raycast({0, height, 0}, out, hit, 1000.0f)) << height;
      EXPECT_TRUE(
          StartsWith(hit.collider->gameObject().name(), {"Wall_", "Building_", "Cinema", "Shop_", "Container_"}));
    }
    // Above the houses, nothing but the wall stops a flight.
    ASSERT_TRUE(engine::Physics::Raycast({0, 200, 0}, out, hit, 1000.0f));
    // At 200 m the list shrinks to the wall itself, so a building that tall in one of the four
    // directions would fail here.
    EXPECT_TRUE(StartsWith(hit.collider->gameObject().name(), {"Wall_"}));
  }
  ASSERT_TRUE(engine::Physics::Raycast({0, 200, 0}, {0, 1, 0}, hit, 1000.0f));
  // Closes the box from above: flying straight up ends at the ceiling.
  EXPECT_EQ(hit.collider->gameObject().name(), "Ceiling");
}

TEST_F(Level1Scene, TheHarboursDeepWaterDrownsWhoFallsInButNotWhoStandsOnAPier) {
  // spawn answers with the name of the new object, which is how the test finds it again later. The
  // first enemy starts below the surface, the second at the same z but on a pier.
  const std::string swimmer = engine::Console::Execute("spawn EnemyFist 0 -1 -330");
  const std::string docker = engine::Console::Execute("spawn EnemyFist -35 0.1 -330");
  // A refused command would answer with some other text, and the lookup by that name further down
  // would then dereference null.
  ASSERT_EQ(swimmer.rfind("EnemyFist", 0), 0u) << swimmer;
  // Two seconds at 60 frames a second, time enough for the water to take all of the swimmer's
  // life.
  Step(120);
  const auto life = [](const std::string& name) {
    return GameObject::Find(name)->GetComponent<game::CharLife>()->lifes;
  };
  EXPECT_LE(life(swimmer), 0.0f);
  // Exactly the full value: the water must not have touched the one on the pier even once.
  EXPECT_EQ(life(docker), 100.0f);
}

TEST_F(Level1Scene, TheHeroWalksOffThePlazaAcrossTheStreetAndUpTheKerb) {
  // Looks the hero up and reads his position anew on each call, so `start` and `end` are two
  // separate snapshots.
  const auto player = [] { return GameObject::Find("Player")->transform().position(); };
  const Vector3 start = player();
  // The axis keeps this value over the following frames, as if the stick were held forward.
  engine::Console::Execute("input Vertical 1");
  Step(480);  // eight seconds westwards: down onto the road, across, up the far kerb
  const Vector3 end = player();
  EXPECT_LT(end.x, -7.0f) << "still east of the street's far kerb";
  // The height tells the kerb from the roadway: ending on the street, or stuck at its edge, would
  // leave him lower.
  EXPECT_NEAR(end.y, 0.1f, 0.05f);
  // Checked against the start as well, so the test cannot pass merely because the hero was placed
  // further west.
  EXPECT_LT(end.x, start.x - 20.0f);
}

}  // namespace
