/*
 * Checks rays, lines, sphere casts and sphere overlaps against small scenes whose distances can be
 * worked out by hand. Tests place unit boxes, capsules or spheres, step where bodies, triggers or
 * layers are involved, then compare the collider, distance and body a query reports. The last test
 * reaches the same world through console text instead of the C++ calls.
 */
#include "engine/core/Console.h"
#include "engine/physics/PhysicsCommands.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;

// The unit boxes have their near faces at 4.5, 9.5 and 14.5. No step runs before the queries, so
// colliders must be found as soon as they are created.
TEST_F(PhysicsTest, RayFindsTheNearestOfThreeBoxesAndRaycastAllListsThemByDistance) {
  // Created far to near, so that creation order cannot pass for sorting.
  engine::GameObject* far = MakeBox("Far", {15, 0, 0});
  engine::GameObject* middle = MakeBox("Middle", {10, 0, 0});
  engine::GameObject* near = MakeBox("Near", {5, 0, 0});
  RaycastHit hit;
  // The direction has length 2, yet the expected distance is 4.5 and not 2.25: distances are in
  // world units, whatever the length of the direction.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, 100.0f));
  EXPECT_EQ(&hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // MakeBox was given no mass, so there is no body to report.
  EXPECT_EQ(hit.rigidbody, nullptr);

  const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0].collider->gameObject(), near);
  EXPECT_EQ(&all[1].collider->gameObject(), middle);
  EXPECT_EQ(&all[2].collider->gameObject(), far);
  EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);

  // A length of 4 ends half a unit short of the nearest face. Linecast takes an end point instead:
  // x = 6 lies beyond the face at 4.5, while the line straight up meets nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {6, 0, 0}));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 6, 0}));
}

// A character's ground check starts within its own capsule, so a collider that contains the origin
// must not count as a hit.
TEST_F(PhysicsTest, RayFromInsideACapsuleDownwardHitsTheGroundNotTheCapsule) {
  engine::BoxCollider* ground = MakeGround();
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  hero->transform().SetPosition({0, 1, 0});
  hero->AddComponent<engine::CapsuleCollider>();
  // Kinematic, so gravity does not move the capsule during the step and the distances below hold.
  hero->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  // The same sweep with a sphere.
  ASSERT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 0.3f, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, ground);
  // The distance is how far the centre travels: from 1.2 down to 0.3, where a sphere of radius 0.3
  // touches the ground.
  EXPECT_NEAR(hit.distance, 0.9f, 1e-2f);
  // From outside, the capsule is hit.
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(&hit.collider->gameObject(), hero);
  // Bullet's convex ray test stops within its margin tolerance.
  EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
}

struct VisibilityCase {
  const char* name;
  bool isTrigger;
  bool enabled;
  QueryTriggers triggers;
  bool hit;
};

// Runs one ray and one overlap per row, both expected to agree on whether the box is visible.
class RayVisibilityTest : public PhysicsTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RayVisibilityTest, MissesDisabledCollidersAndTriggersUnlessAsked) {
  const VisibilityCase& c = GetParam();
  engine::GameObject* box = MakeBox("Box", {5, 0, 0});
  auto* collider = box->GetComponent<engine::BoxCollider>();
  collider->SetIsTrigger(c.isTrigger);
  Step();
  // Disabled after the step and queried at once, so the change must take effect without another
  // step.
  collider->SetEnabled(c.enabled);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Physics::kDefaultRaycastLayers, c.triggers), c.hit);
  // The small sphere lies wholly inside the box, so the overlap must report a collider that
  // contains it, and report it once.
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.2f, Physics::kAllLayers, c.triggers).size(), c.hit ? 1u : 0u);
}

// TriggerByDefault expects a hit, so the global setting that UseGlobal defers to must include
// triggers here. The two disabled rows ask for triggers explicitly and still expect nothing: being
// disabled outweighs the trigger mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayVisibilityTest,
    ::testing::Values(VisibilityCase{"Solid", false, true, QueryTriggers::UseGlobal, true},
                      VisibilityCase{"Disabled", false, false, QueryTriggers::Collide, false},
                      VisibilityCase{"TriggerIgnored", true, true, QueryTriggers::Ignore, false},
                      VisibilityCase{"TriggerAsked", true, true, QueryTriggers::Collide, true},
                      VisibilityCase{"TriggerByDefault", true, true, QueryTriggers::UseGlobal, true},
                      VisibilityCase{"DisabledTrigger", true, false, QueryTriggers::Collide, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, LayerMaskHidesOtherLayers) {
  engine::GameObject* box = MakeBox("Box", {5, 0, 0});
  box->SetLayer(8);
  Step();
  // The mask has one bit per layer: bit 0 leaves out the box on layer 8, bit 8 lets it in.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1u << 0));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1u << 8));
  box->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
  Step();
  // No mask is passed, so this checks that the default one leaves out the Ignore Raycast layer.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f));
}

// The arm has a collider but no Rigidbody, so it must belong to the body of its parent. The wall's
// near face is at z = 2.5, out of reach of the sphere of radius 1.
TEST_F(PhysicsTest, OverlapSphereListsEachColliderOfACompoundBodyOnce) {
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform().SetPosition({0, 5, 0});
  body->AddComponent<engine::BoxCollider>();
  engine::GameObject* arm = engine::GameObject::Create("Arm", &body->transform());
  arm->transform().SetLocalPosition({1, 0, 0});
  auto* armCollider = arm->AddComponent<engine::SphereCollider>();
  // Added after both colliders, so it must take up those that already exist, the child's included.
  auto* rb = body->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  MakeBox("Wall", {0, 5, 3});
  Step();
  const std::vector<Collider*> found = Physics::OverlapSphere({0.5f, 5, 0}, 1.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0], found[1]);
  for (Collider* c : found) EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_EQ(armCollider->attachedRigidbody(), rb);
  // A ray at the arm names the arm's collider and the body.
  RaycastHit hit;
  // The box ends at x = 0.5, so a ray along x = 1 can meet only the arm.
  ASSERT_TRUE(Physics::Raycast({1, 5, -5}, {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(hit.collider, armCollider);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The start box spans -1 to 1 and holds the whole sphere. The target's face is at 5.5, and the
// centre stops one radius earlier, at 5.25.
TEST_F(PhysicsTest, SphereCastStartingInsideAColliderIgnoresIt) {
  MakeBox("Start", {0, 0, 0}, Vector3(2.0f));
  engine::GameObject* target = MakeBox("Target", {6, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->gameObject(), target);
  EXPECT_NEAR(hit.distance, 5.25f, 1e-2f);
}

TEST_F(PhysicsTest, ConsoleRaycastNamesTheHitOrSaysNone) {
  engine::RegisterPhysicsCommands();
  MakeGround();
  MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  Step();
  // The crate's top is at y = 1, so a ray from y = 5 travels 4. At x = 5 it passes the crate and
  // travels 5 to the ground.
  EXPECT_EQ(engine::Console::Execute("raycast 0 5 0 0 -1 0 10"), "Crate 4.000");
  EXPECT_EQ(engine::Console::Execute("raycast 5 5 0 0 -1 0 10"), "Ground 5.000");
  EXPECT_EQ(engine::Console::Execute("raycast 5 5 0 0 1 0 10"), "none");
  // A zero direction and missing arguments must both give an error text. Comparing rfind at
  // position 0 with 0 tests for a prefix.
  EXPECT_EQ(engine::Console::Execute("raycast 5 5 0 0 0 0 10").rfind("error: ", 0), 0u);
  EXPECT_EQ(engine::Console::Execute("raycast 5 5").rfind("error: ", 0), 0u);
  const std::string stats = engine::Console::Execute("phys stats");
  // The ground has no Rigidbody, so it counts as a collider but not as a body. The number of
  // contacts is left open.
  EXPECT_EQ(stats.rfind("bodies 1 colliders 2 contacts ", 0), 0u) << stats;
  EXPECT_NE(stats.find(" ms"), std::string::npos);
}

}  // namespace
}  // namespace phystest
