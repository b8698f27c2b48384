// Passers-by run from fights and gunfire instead of joining in.

#include "engine/core/TemplateRef.h"
#include "game/ai/AIChar.h"
#include "game/combat/RangedWeapon.h"
#include "game/world/PedestrianFear.h"
#include "game/world/StayOnSidewalk.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

// Checks that pedestrians flee from fights and gunfire, and that walk targets on the road are
// refused unless the person is fleeing. Both fixtures create a pedestrian from the real template
// and run a frame before the test begins. A test then stages a threat or sets a walk target, lets
// time pass, and reads the outcome from the brain's target and speed and from the fear component.
// The second fixture adds a road and a sidewalk for the walk targets to land on.
class PedestrianFearTest : public PopulationTest {
protected:
  PedestrianFearTest() {
    person_ = engine::TemplateRef{"templates/Pedestrian"}.Instantiate({0, 0, 40}, engine::Quaternion(1, 0, 0, 0));
    Step();
  }
  game::AIChar& brain() { return *person_->GetComponent<game::AIChar>(); }
  game::PedestrianFear& fear() { return *person_->GetComponent<game::PedestrianFear>(); }
  // Heading of the walk the brain was given, seen from `from`.
  Vector3 WalkDirection(const Vector3& from) const {
    const Vector3 to = person_->GetComponent<game::AIChar>()->target_pos - from;
    // Flattened to the ground so that height differences do not matter. The target must not lie
    // straight above or below the starting place, since a zero vector cannot be normalized.
    return glm::normalize(Vector3(to.x, 0, to.z));
  }
  // A still figure at `at` holding a pistol whose muzzle flash shows.
  static GameObject* Shooter(const Vector3& at) {
    GameObject* shooter = BodyWithChildCollider(at);
    GameObject* gun = GameObject::Create("Pistol", &shooter->transform());
    GameObject* flash = GameObject::Create("Flash", &gun->transform());
    // Switched off here, so the gun counts as silent until a test activates the flash. Tests find
    // it by the path Pistol/Flash, so the two object names must stay as they are.
    flash->SetActive(false);
    gun->AddComponent<game::Pistol>()->fire = flash;
    return shooter;
  }

  GameObject* person_ = nullptr;
};

TEST_F(PedestrianFearTest, AFightNearbyMakesAPasserByRunAwayWithoutJoiningIt) {
  GameObject* fighter =
      engine::TemplateRef{"templates/EnemyFist"}.Instantiate({10, 0, 40}, engine::Quaternion(1, 0, 0, 0));
  GameObject* far = GameObject::Create("FarAway");
  far->transform().SetPosition({300, 0, 40});
  Step();
  // The fighter is given an opponent 290 m away, so the pedestrian sees a fight without being its
  // target.
  fighter->GetComponent<game::AIChar>()->SetAttakedTarged(far);
  StepSeconds(0.5);
  EXPECT_TRUE(fear().fleeing());
  EXPECT_FALSE(brain().Fighting_mode_ai());
  // The fight is at x = 10 and the person near x = 0, so away means towards negative x. A dot
  // product above 0.9 allows about 25 degrees of deviation.
  EXPECT_GT(glm::dot(WalkDirection(person_->transform().position()), Vector3(-1, 0, 0)), 0.9f);
  EXPECT_EQ(brain().speed, 1.0f);
  const float before = person_->transform().position().x;
  StepSeconds(2.0);
  EXPECT_LT(person_->transform().position().x, before - 2.0f) << "did not run off";
  EXPECT_FALSE(brain().Fighting_mode_ai());

  // Once the fight is far behind, the walk calms down again.
  engine::Destroy(fighter);
  // The fighter is gone by now; the six seconds give the fear time to run out and the speed to
  // drop from 1.0 back to 0.3.
  StepSeconds(6.0);
  EXPECT_FALSE(fear().fleeing());
  EXPECT_NEAR(brain().speed, 0.3f, 1e-6f);
}

TEST_F(PedestrianFearTest, AGunFiringWithinEarshotSendsThemOffAndASilentGunDoesNot) {
  // The gun is 30 m from where the person was placed and must be heard. The next test puts it at
  // 40 m, where it must not be, so earshot ends between the two.
  GameObject* shooter = Shooter({0, 0, 70});
  StepSeconds(1.0);
  EXPECT_FALSE(fear().fleeing()) << "a gun that is not firing";
  shooter->transform().Find("Pistol/Flash")->gameObject().SetActive(true);
  StepSeconds(0.5);
  EXPECT_TRUE(fear().fleeing());
  EXPECT_GT(glm::dot(WalkDirection(person_->transform().position()), Vector3(0, 0, -1)), 0.9f);
}

TEST_F(PedestrianFearTest, GunfireBeyondEarshotIsIgnored) {
  GameObject* shooter = Shooter({0, 0, 80});
  Step();
  shooter->transform().Find("Pistol/Flash")->gameObject().SetActive(true);
  StepSeconds(1.0);
  EXPECT_FALSE(fear().fleeing());
}

}  // namespace
}  // namespace population

namespace population {
namespace {

// A street: the carriageway under "Terrain/Roads", a sidewalk beside it.
class SidewalkTest : public PopulationTest {
protected:
  SidewalkTest() {
    GameObject* terrain = GameObject::Create("Terrain");
    GameObject* roads = GameObject::Create("Roads", &terrain->transform());
    GameObject* road = GameObject::Create("Road_0", &roads->transform());
    road->transform().SetPosition({0, 0.05f, 50});
    // The road covers x from -5 to 5 with its top at 0.1. The sidewalk covers x from 5 to 11 with
    // its top at 0.2, so the two meet at x = 5 and the person starts mid-sidewalk at x = 8.
    road->AddComponent<engine::BoxCollider>()->SetSize({10, 0.1f, 60});
    GameObject* walks = GameObject::Create("Sidewalks", &terrain->transform());
    GameObject* walk = GameObject::Create("Sidewalk_0", &walks->transform());
    walk->transform().SetPosition({8, 0.1f, 50});
    walk->AddComponent<engine::BoxCollider>()->SetSize({6, 0.2f, 60});
    person_ = engine::TemplateRef{"templates/Pedestrian"}.Instantiate({8, 0.2f, 40}, engine::Quaternion(1, 0, 0, 0));
    Step();
  }
  game::AIChar& brain() { return *person_->GetComponent<game::AIChar>(); }
  GameObject* person_ = nullptr;
};

TEST_F(SidewalkTest, AWalkPointOnTheCarriagewayIsDroppedAndOneOnTheSidewalkKept) {
  EXPECT_TRUE(game::StayOnSidewalk::OnRoad({0, 0.1f, 45}));
  EXPECT_FALSE(game::StayOnSidewalk::OnRoad({8, 0.2f, 45}));
  brain().SetTarget(Vector3(8, 0.2f, 55));
  StepSeconds(0.3);
  // Exact equality is intended: an accepted target must be left as given, not moved to a nearby
  // place. It is 15 m off, too far to be reached in 0.3 s.
  EXPECT_EQ(brain().target_pos, Vector3(8, 0.2f, 55));
  brain().SetTarget(Vector3(0, 0.1f, 45));
  StepSeconds(0.3);
  // Only the loss of the road target is required; what replaces it is left open.
  EXPECT_NE(brain().target_pos, Vector3(0, 0.1f, 45));
}

TEST_F(SidewalkTest, SomeoneFleeingMayRunAcrossTheRoad) {
  GameObject* fighter =
      engine::TemplateRef{"templates/EnemyFist"}.Instantiate({20, 0.2f, 40}, engine::Quaternion(1, 0, 0, 0));
  GameObject* far = GameObject::Create("FarAway");
  far->transform().SetPosition({300, 0, 40});
  // Running 8 m away from the fight ends on the carriageway.
  person_->GetComponent<game::PedestrianFear>()->fleeDistance = 8.0f;
  // With the fight at x = 20 and the person at x = 8, fleeing 8 m leads to about x = 0, the middle
  // of the road.
  Step();
  fighter->GetComponent<game::AIChar>()->SetAttakedTarged(far);
  StepSeconds(0.3);
  ASSERT_TRUE(person_->GetComponent<game::PedestrianFear>()->fleeing());
  // The target is checked four times over one second, because an ordinary road target is dropped
  // within 0.3 s and a single early look could miss that.
  for (int i = 0; i < 4; ++i) {
    StepSeconds(0.25);
    EXPECT_TRUE(game::StayOnSidewalk::OnRoad(brain().target_pos)) << "the refuge was dropped";
  }
}

}  // namespace
}  // namespace population
