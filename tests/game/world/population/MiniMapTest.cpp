// The map camera over the main camera, its markers and their pool.

#include "engine/render/MeshRenderer.h"
#include "game/world/IndicateObjOnMap.h"
#include "game/world/MarkObjOnMiniMap.h"
#include "game/world/MiniMap.h"
#include "game/world/MiniMapMark.h"
#include "game/world/PlayerPosMarker.h"
#include "tests/game/world/population/PopulationFixture.h"

namespace population {
namespace {

using game::IndicateObjOnMap;
using game::MiniMapMark;

// Checks where the map camera hangs and how it turns, and how markers are claimed, placed, shown,
// blinked and given back. The fixture builds a map with a pool of three markers as its children,
// and the tests either set a marker's target directly or let a component on a world object claim
// one. Placement is recomputed as frames run, so those tests step after moving the camera or a
// target. Claiming through IndicateObjOnMap happens at once and is checked without a frame.
class MiniMapTest : public PopulationTest {
protected:
  MiniMapTest() {
    GameObject* map = GameObject::Create("MiniMap");
    map_ = map->AddComponent<game::MiniMap>();
    for (int i = 0; i < 3; ++i) {
      GameObject* mark = GameObject::Create("MapMark_" + std::to_string(i), &map->transform());
      mark->transform().SetLocalPosition({0, 0, 20});
      mark->AddComponent<engine::MeshRenderer>();
      marks_.push_back(mark->AddComponent<MiniMapMark>());
    }
  }
  static GameObject* Thing(const char* name, const Vector3& at) {
    GameObject* thing = GameObject::Create(name);
    thing->transform().SetPosition(at);
    return thing;
  }
  // Gives the marker's place in the map's own axes. The map looks straight down, so x and y lie in
  // the picture and z is the depth below the map camera.
  Vector3 OnMap(const MiniMapMark& mark) const {
    return map_->transform().InverseTransformPoint(mark.transform().position());
  }

  game::MiniMap* map_ = nullptr;
  // Kept in creation order, which is also the order in which the tests expect free markers to be
  // handed out.
  std::vector<MiniMapMark*> marks_;
};

TEST_F(MiniMapTest, TheMapHoversHighAboveTheMainCameraLookingDownWithTheViewUp) {
  camera_->transform().SetPosition({10, 5, -20});
  camera_->transform().LookAt({40, 0, -20});  // looking east
  Step();
  const engine::Transform& t = map_->transform();
  // The camera is at height 5 and the map at 205, so it hangs 200 above and follows the camera in
  // x and z.
  EXPECT_NEAR(glm::distance(t.position(), Vector3(10, 205, -20)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(t.forward(), Vector3(0, -1, 0)), 1.0f, 1e-4f);
  // The view also tilts down, from height 5 to 0, but only its level heading, east, may set the
  // map's up direction.
  EXPECT_NEAR(glm::dot(t.up(), Vector3(1, 0, 0)), 1.0f, 1e-4f);
  map_->headingUp = false;
  Step();
  EXPECT_NEAR(glm::dot(t.up(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST_F(MiniMapTest, ThePlayersArrowPointsAlongTheViewOnANorthUpMapAndOnATurningOne) {
  GameObject* arrow = GameObject::Create("PlayerMark", &map_->transform());
  arrow->transform().SetLocalPosition({0, 0, 19});
  arrow->AddComponent<game::PlayerPosMarker>();
  map_->Start();
  for (const bool headingUp : {false, true}) {
    map_->headingUp = headingUp;
    for (const Vector3 look : {Vector3(1, 0, 0), Vector3(0, 0, -1), glm::normalize(Vector3(-1, 0, 1))}) {
      camera_->transform().LookAt(camera_->transform().position() + look);
      Step();
      // The check is made in world space, so it holds in both modes: on a north-up map the arrow
      // itself must turn, while on a heading-up map the turning map carries it round.
      EXPECT_GT(glm::dot(arrow->transform().up(), look), 0.9999f) << "heading up " << headingUp;
      EXPECT_NEAR(glm::dot(arrow->transform().forward(), Vector3(0, -1, 0)), 1.0f, 1e-4f);  // flat on the map
    }
  }
}

struct RimCase {
  const char* what;
  Vector3 target;
  float shown;  // distance from the map's centre
};

TEST_F(MiniMapTest, AFarObjectSitsOnTheRimInItsDirectionAndANearOneAtItsPlace) {
  // The rim is 70 from the centre: 300 m is pulled in to 70, while 21.2132 m on both axes is 30 m
  // away and stays at 30. The 70 m case sits exactly on the edge.
  const RimCase cases[] = {
      {"300 m north", {0, 0, 300}, 70.0f},
      {"300 m east", {300, 0, 0}, 70.0f},
      {"30 m north-east", {21.2132f, 0, 21.2132f}, 30.0f},
      {"70 m west", {-70, 0, 0}, 70.0f},
  };
  GameObject* thing = Thing("Thing", {0, 0, 0});
  marks_[0]->target = thing;
  for (const RimCase& c : cases) {
    thing->transform().SetPosition(c.target);
    Step(2);
    const Vector3 local = OnMap(*marks_[0]);
    EXPECT_NEAR(glm::length(engine::Vector2(local.x, local.y)), c.shown, 1e-2f) << c.what;
    EXPECT_NEAR(local.z, 20.0f, 1e-2f) << c.what;  // its own height kept
    const Vector3 world = marks_[0]->transform().position() - camera_->transform().position();
    // Height is dropped from both vectors before comparing directions. Length alone would let a
    // marker on the wrong side of the map pass.
    const Vector3 wanted = glm::normalize(c.target * Vector3(1, 0, 1));
    EXPECT_GT(glm::dot(glm::normalize(world * Vector3(1, 0, 1)), wanted), 0.9999f) << c.what;
  }
}

TEST_F(MiniMapTest, AFreeMarkerIsHiddenAndAClaimedOneShown) {
  GameObject* thing = Thing("Thing", {5, 0, 5});
  Step();
  for (MiniMapMark* mark : marks_) EXPECT_FALSE(mark->GetComponent<engine::MeshRenderer>()->enabled());
  thing->AddComponent<IndicateObjOnMap>();
  Step();
  EXPECT_TRUE(marks_[0]->GetComponent<engine::MeshRenderer>()->enabled());
  engine::Destroy(thing);
  Step(2);
  EXPECT_TRUE(marks_[0]->free());
  EXPECT_FALSE(marks_[0]->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(MiniMapTest, DisablingFreesTheMarkerAndEnablingTakesTheFirstFreeOneAndThePoolNeverGrows) {
  GameObject* a = Thing("A", {1, 0, 0});
  GameObject* b = Thing("B", {2, 0, 0});
  GameObject* c = Thing("C", {3, 0, 0});
  GameObject* d = Thing("D", {4, 0, 0});
  auto* ia = a->AddComponent<IndicateObjOnMap>();
  auto* ib = b->AddComponent<IndicateObjOnMap>();
  auto* ic = c->AddComponent<IndicateObjOnMap>();
  auto* id = d->AddComponent<IndicateObjOnMap>();
  EXPECT_EQ(ia->Mark(), marks_[0]);
  EXPECT_EQ(ib->Mark(), marks_[1]);
  EXPECT_EQ(ic->Mark(), marks_[2]);
  EXPECT_EQ(id->Mark(), nullptr) << "more claimers than markers";

  // Two markers are released so that the next claim has a choice. Taking marker 0 rather than its
  // former marker 1 shows that b's earlier claim is not remembered.
  ia->SetEnabled(false);
  ib->SetEnabled(false);
  EXPECT_TRUE(marks_[0]->free());
  EXPECT_TRUE(marks_[1]->free());
  EXPECT_EQ(ia->Mark(), nullptr);
  ib->SetEnabled(true);
  EXPECT_EQ(ib->Mark(), marks_[0]) << "the first free marker, not its old one";
  EXPECT_EQ(marks_[0]->target.Get(), b);
  // This object came away empty when the pool was full. Switching it off and on makes it claim
  // again, and with marker 0 held by b the first free one is marker 1.
  id->SetEnabled(false);
  id->SetEnabled(true);
  EXPECT_EQ(id->Mark(), marks_[1]);

  // A marker that never lets go: only the object's end frees it.
  ic->SetEnabled(false);
  // Markers 0 and 1 are held by b and d, so the one just released is the only one this object can
  // get.
  GameObject* e = Thing("E", {5, 0, 0});
  auto* me = e->AddComponent<game::MarkObjOnMiniMap>();
  Step();
  EXPECT_EQ(me->mark.Get(), marks_[2]);
  me->SetEnabled(false);
  EXPECT_EQ(marks_[2]->target.Get(), e);
}

TEST_F(MiniMapTest, ABlinkingMarkerSwitchesBetweenItsTwoColoursEveryBlinkStep) {
  marks_[0]->GetComponent<engine::MeshRenderer>()->material.color = {1, 0, 0, 1};
  marks_[0]->migaet = true;
  marks_[0]->target = Thing("Quest", {0, 0, 10});
  Step();
  std::vector<float> alphas;
  // Sixty frames of 0.05 s make 3 s, or about ten blink steps of six frames each. Only changes of
  // alpha are recorded, so the list length counts the switches plus the starting value.
  for (int i = 0; i < 60; ++i) {
    Step(1, 0.05);
    const float alpha = marks_[0]->GetComponent<engine::MeshRenderer>()->material.color.w;
    if (alphas.empty() || alphas.back() != alpha) alphas.push_back(alpha);
  }
  ASSERT_GE(alphas.size(), 7u);  // 3 s at a step of 0.3 s
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_NE(alphas[i], alphas[i - 1]);
  for (float alpha : alphas) EXPECT_TRUE(alpha == 1.0f || alpha == 0.5f) << alpha;
}

}  // namespace
}  // namespace population
