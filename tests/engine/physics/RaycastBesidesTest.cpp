// The nearest hit besides a character's own bodies must be the first hit of
// RaycastAll that is not the character's, bit for bit: the ground check
// moved from the one to the other.

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;

// What the ground check did before: every hit, nearest first, and the
// first that is not `own` or below it.
bool FirstOfAllBesides(const engine::Transform& own, const Vector3& origin, const Vector3& direction, float length,
                       RaycastHit& hit, unsigned layers = Physics::kAllLayers) {
  for (const RaycastHit& h : Physics::RaycastAll(origin, direction, length, layers, QueryTriggers::Ignore)) {
    if (!h.collider->transform().IsChildOf(own)) {
      hit = h;
      return true;
    }
  }
  return false;
}

constexpr int kLimbLayer = 9;

void ExpectSameHit(const RaycastHit& a, const RaycastHit& b) {
  EXPECT_EQ(a.collider, b.collider);
  EXPECT_EQ(a.rigidbody, b.rigidbody);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.normal, b.normal);
  EXPECT_EQ(a.point, b.point);
}

// A character at the origin: a kinematic capsule body 1.8 m tall with a
// limb of its own (a body of its own below the root, as a ragdoll's limbs
// are) under its middle, beside another character's limb and over the
// ground; a crate falls beside them.
class RaycastBesidesFixture : public PhysicsTest {
protected:
  RaycastBesidesFixture() {
    MakeGround();
    hero_ = engine::GameObject::Create("Hero");
    auto* capsule = hero_->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    hero_->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* limb = engine::GameObject::Create("OwnLimb", &hero_->transform());
    limb->transform().SetLocalPosition({0, 0.3f, 0});
    limb->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    limb->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    MakeSphere("OtherLimb", {2, 0.3f, 0}, 0.1f)->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    MakeBox("Crate", {-2, 6, 0}, Vector3(1.0f), 1.0f);
    Step(10);  // the crate is falling, its bounds a step behind its pose
  }
  engine::GameObject* hero_ = nullptr;
};

struct BesidesCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float length;
  const char* hit;  // the name of the object hit, or null
  float distance;   // below 0: the crate, wherever its fall has got to
};

class RaycastBesidesTest : public RaycastBesidesFixture, public ::testing::WithParamInterface<BesidesCase> {};

TEST_P(RaycastBesidesTest, FindsTheNearestHitThatIsNotTheCharacters) {
  const BesidesCase& c = GetParam();
  RaycastHit hit;
  const bool found = Physics::RaycastBesides(hero_->transform(), c.origin, c.direction, hit, c.length,
                                             Physics::kAllLayers, QueryTriggers::Ignore);
  RaycastHit before;
  const bool foundBefore = FirstOfAllBesides(hero_->transform(), c.origin, c.direction, c.length, before);
  ASSERT_EQ(found, c.hit != nullptr);
  ASSERT_EQ(foundBefore, found);
  if (!found) return;
  EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
  if (c.distance >= 0.0f) {
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  }
  ExpectSameHit(hit, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastBesidesTest,
                         ::testing::Values(
                             // From inside the own capsule, past the own limb, to the ground.
                             BesidesCase{"OwnLimbSkipped", {0, 1, 0}, {0, -1, 0}, 1.1f, "Ground", 1.0f},
                             BesidesCase{"JustReachesTheGround", {0, 1, 0}, {0, -1, 0}, 1.0001f, "Ground", 1.0f},
                             BesidesCase{"JustShortOfTheGround", {0, 1, 0}, {0, -1, 0}, 0.999f, nullptr, 0.0f},
                             // From over the head the own capsule's top is passed by too.
                             BesidesCase{"OwnCapsuleSkipped", {0, 3, 0}, {0, -1, 0}, 3.5f, "Ground", 3.0f},
                             BesidesCase{"AnotherLimbIsHit", {2, 1, 0}, {0, -1, 0}, 1.1f, "OtherLimb", 0.6f},
                             BesidesCase{"JustShortOfAnotherLimb", {2, 1, 0}, {0, -1, 0}, 0.599f, nullptr, 0.0f},
                             BesidesCase{"StartsInsideAnotherLimb", {2, 0.3f, 0}, {0, -1, 0}, 1.1f, "Ground", 0.3f},
                             BesidesCase{"SidewaysPastTheOwnBody", {-1, 0.3f, 0}, {1, 0, 0}, 5.0f, "OtherLimb", 2.9f},
                             BesidesCase{"OntoTheFallingCrate", {-2, 8, 0}, {0, -1, 0}, 10.0f, "Crate", -1.0f},
                             BesidesCase{
                                 "SlantedPastTheCrateEdge", {-4, 8, 0.2f}, {1, -1.5f, 0}, 10.0f, "Crate", -1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every character of a packed crowd checks its ground and looks about:
// each answer is the one the full list gave, also where rays meet
// neighbours, their limbs, crates and each other's feet.
TEST_F(RaycastBesidesFixture, EveryCharacterOfACrowdGetsTheHitTheFullListGave) {
  std::vector<engine::GameObject*> people;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      engine::GameObject* root = engine::GameObject::Create("Person");
      root->transform().SetPosition(
          {static_cast<float>(i) * 0.55f + 3.0f, 0.02f * static_cast<float>(j), static_cast<float>(j) * 0.55f - 1.0f});
      auto* capsule = root->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.8f);
      capsule->SetCenter({0, 0.9f, 0});
      root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      for (int k = 0; k < 3; ++k) {
        engine::GameObject* limb = engine::GameObject::Create("Limb", &root->transform());
        limb->transform().SetLocalPosition({0.25f * static_cast<float>(k - 1), 0.2f + 0.5f * static_cast<float>(k), 0});
        limb->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f));
        limb->SetLayer(k == 0 ? kLimbLayer : 0);
        limb->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      }
      people.push_back(root);
    }
  }
  Step(3);
  int checked = 0;
  for (engine::GameObject* person : people) {
    const Vector3 at = person->transform().position();
    for (int d = 0; d < 8; ++d) {
      const float angle = static_cast<float>(d) * 0.785f;
      const Vector3 direction = d == 0 ? Vector3(0, -1, 0) : Vector3(std::cos(angle), -0.3f, std::sin(angle));
      const Vector3 origin = at + Vector3(0, 1, 0);
      // Half the rays leave the lowest limbs' layer out.
      const unsigned layers = d % 2 == 0 ? Physics::kAllLayers : ~(1u << kLimbLayer);
      RaycastHit hit;
      RaycastHit before;
      const bool found =
          Physics::RaycastBesides(person->transform(), origin, direction, hit, 2.0f, layers, QueryTriggers::Ignore);
      ASSERT_EQ(found, FirstOfAllBesides(person->transform(), origin, direction, 2.0f, before, layers));
      if (!found) continue;
      ++checked;
      ExpectSameHit(hit, before);
    }
  }
  EXPECT_GT(checked, static_cast<int>(people.size()) * 4);
}

}  // namespace
}  // namespace phystest
