/*
 * Checks how a way point picks its successor and how it is cloned, on a tiny graph built in code.
 * Four points hang under one parent; A leads to B, C and D, which lead nowhere. Draw calls GetNext
 * repeatedly on A and counts the results by pointer, so a null result would show up as a key of
 * its own. The tests then destroy successors or clone A and look at what its list yields.
 */
#include <map>

#include "engine/core/Random.h"
#include "game/world/CarWayPoint.h"
#include "game/world/WorldRegistration.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using game::CarWayPoint;

class CarWayPointTest : public coretest::RuntimeTest {
protected:
  CarWayPointTest() {
    game::RegisterWorld();
    // A fixed seed makes the draws repeatable, so the bounds on the counts cannot fail by chance
    // from one run to the next.
    engine::Random::Seed(3);
    lanes_ = GameObject::Create("Lanes");
    for (const char* name : {"A", "B", "C", "D"}) {
      points_[name] = GameObject::Create(name, &lanes_->transform())->AddComponent<CarWayPoint>();
    }
    a().list_otm = {points_["B"], points_["C"], points_["D"]};
  }
  CarWayPoint& a() { return *points_["A"]; }
  std::map<const CarWayPoint*, int> Draw(int n) {
    std::map<const CarWayPoint*, int> seen;
    for (int i = 0; i < n; ++i) ++seen[a().GetNext()];
    return seen;
  }

  GameObject* lanes_ = nullptr;
  std::map<std::string, CarWayPoint*> points_;
};

TEST_F(CarWayPointTest, GetNextPicksEverySuccessorAboutEquallyAndNothingElse) {
  const auto seen = Draw(600);
  ASSERT_EQ(seen.size(), 3u);
  for (const char* name : {"B", "C", "D"}) {
    ASSERT_TRUE(seen.contains(points_[name])) << name;
    // 600 draws over three successors give 200 each on average with a standard deviation of about
    // 11.5, so 150 to 250 leaves more than four deviations either way.
    EXPECT_GT(seen.at(points_[name]), 150) << name;
    EXPECT_LT(seen.at(points_[name]), 250) << name;
  }
}

TEST_F(CarWayPointTest, GetNextSkipsASuccessorThatWasDestroyed) {
  engine::Destroy(&points_["C"]->gameObject());
  // The frame lets the destruction go through. The test does not take C out of list_otm, so
  // GetNext itself has to pass over the dead entry.
  Step();
  const auto seen = Draw(200);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen.contains(points_["B"]));
  EXPECT_TRUE(seen.contains(points_["D"]));
  EXPECT_FALSE(seen.contains(nullptr));
}

TEST_F(CarWayPointTest, GetNextOfAPointWithoutSuccessorsIsNone) {
  EXPECT_EQ(points_["B"]->GetNext(), nullptr);
  a().list_otm = {points_["C"]};
  engine::Destroy(&points_["C"]->gameObject());
  Step();
  // The list is not empty here but holds just a destroyed point; the result must be null, as for
  // an empty list, and the search must come to an end.
  EXPECT_EQ(a().GetNext(), nullptr);
}

TEST_F(CarWayPointTest, CloneWaypointAppendsAFreshPointInPlaceUnderTheSameParent) {
  a().transform().SetPosition({3.0f, 0.5f, 7.0f});
  a().transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  CarWayPoint* copy = a().CloneWaypoint();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &a());
  EXPECT_EQ(copy->gameObject().name(), "Waypoint");
  EXPECT_EQ(copy->transform().parent(), &lanes_->transform());
  EXPECT_LT(glm::length(copy->transform().position() - engine::Vector3(3.0f, 0.5f, 7.0f)), 1e-4f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation.
  EXPECT_GT(std::abs(glm::dot(copy->transform().rotation(), a().transform().rotation())), 0.9999f);
  EXPECT_TRUE(copy->list_otm.empty());
  EXPECT_EQ(copy->gameObject().GetComponents<CarWayPoint>().size(), 1u);
  ASSERT_EQ(a().list_otm.size(), 4u);
  EXPECT_EQ(a().list_otm[0].Get(), points_["B"]);
  EXPECT_EQ(a().list_otm[2].Get(), points_["D"]);
  // The clone goes to the end, at index 3, and the three earlier successors keep their places.
  EXPECT_EQ(a().list_otm[3].Get(), copy);
  // The copy is a point of its own: its successors do not change the original's.
  copy->CloneWaypoint();
  EXPECT_EQ(a().list_otm.size(), 4u);
  EXPECT_EQ(copy->list_otm.size(), 1u);
}

}  // namespace
