#include <algorithm>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/engine/physics/ShapeFixture.h"

namespace phystest {
namespace {

using engine::Collider;
using engine::Physics;
using engine::Vector3;

struct OverlapCase {
  const char* name;
  Shape shape;
  Vector3 centre;
  float radius;
  bool touches;
};

class OverlapShapeTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
  Collider* Build(Shape shape) {
    Collider* made = MakeShape(shape);
    Step();
    return made;
  }
};

// Each pair of cases stands a few centimetres either side of the surface.
TEST_P(OverlapShapeTest, FindsTheShapeExactlyWhenTheSphereReachesIt) {
  const OverlapCase& c = GetParam();
  Collider* shape = Build(c.shape);
  const std::vector<Collider*> found = Physics::OverlapSphere(c.centre, c.radius);
  if (c.touches) {
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], shape);
  } else {
    EXPECT_TRUE(found.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapShapeTest,
    ::testing::Values(OverlapCase{"BoxFace", Shape::kBox, {1.45f, 5, 0}, 0.5f, true},
                      OverlapCase{"BeyondBoxFace", Shape::kBox, {1.55f, 5, 0}, 0.5f, false},
                      // The corner is 0.5·√3 ≈ 0.87 m along the diagonal from (1.5, 6.5, 1.5).
                      OverlapCase{"NearBoxCorner", Shape::kBox, {1.45f, 6.45f, 1.45f}, 0.8f, true},
                      OverlapCase{"OffBoxCorner", Shape::kBox, {1.5f, 6.5f, 1.5f}, 0.8f, false},
                      // Turned by 45°, the box's edge reaches √2 ≈ 1.41 m along x.
                      OverlapCase{"TurnedBoxEdge", Shape::kTurnedBox, {1.85f, 5, 0}, 0.5f, true},
                      OverlapCase{"BeyondTurnedBoxEdge", Shape::kTurnedBox, {1.95f, 5, 0}, 0.5f, false},
                      OverlapCase{"Sphere", Shape::kSphere, {0, 5, 1.95f}, 0.5f, true},
                      OverlapCase{"BeyondSphere", Shape::kSphere, {0, 5, 2.05f}, 0.5f, false},
                      OverlapCase{"CapsuleSide", Shape::kCapsuleY, {0.95f, 5.5f, 0}, 0.5f, true},
                      OverlapCase{"BeyondCapsuleSide", Shape::kCapsuleY, {1.05f, 5.5f, 0}, 0.5f, false},
                      OverlapCase{"CapsuleCap", Shape::kCapsuleY, {0, 6.95f, 0}, 0.5f, true},
                      OverlapCase{"BeyondCapsuleCap", Shape::kCapsuleY, {0, 7.05f, 0}, 0.5f, false},
                      OverlapCase{"LyingCapsuleEnd", Shape::kCapsuleX, {1.95f, 5, 0}, 0.5f, true},
                      OverlapCase{"BeyondLyingCapsuleEnd", Shape::kCapsuleX, {2.05f, 5, 0}, 0.5f, false},
                      OverlapCase{"RaisedCapsuleCap", Shape::kOffsetCapsule, {0, 7.95f, 0}, 0.5f, true},
                      OverlapCase{"BeyondRaisedCapsuleCap", Shape::kOffsetCapsule, {0, 8.05f, 0}, 0.5f, false},
                      OverlapCase{"WhollyInside", Shape::kSphere, {0, 5, 0}, 0.1f, true},
                      OverlapCase{"Enclosing", Shape::kBox, {0, 5, 0}, 10.0f, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, OverlapSphereListsAMeshOnceHoweverManyTrianglesItTouches) {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  auto* mesh = floor->AddComponent<engine::MeshCollider>();
  // A 4 x 4 m floor of 32 triangles, all inside the query sphere.
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z <= 4; ++z) {
    for (int x = 0; x <= 4; ++x)
      vertices.emplace_back(static_cast<float>(x) - 2.0f, 0.0f, static_cast<float>(z) - 2.0f);
  }
  for (int z = 0; z < 4; ++z) {
    for (int x = 0; x < 4; ++x) {
      const int a = z * 5 + x;
      triangles.insert(triangles.end(), {a, a + 5, a + 1, a + 1, a + 5, a + 6});
    }
  }
  ASSERT_TRUE(mesh->SetMesh(vertices, triangles));
  engine::GameObject* crate = MakeBox("Crate", {0, 0.5f, 0});
  Step();
  const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 3.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(std::count(found.begin(), found.end(), mesh), 1);
  EXPECT_EQ(std::count(found.begin(), found.end(), crate->GetComponent<engine::BoxCollider>()), 1);
  // Away from the floor only the crate is met.
  EXPECT_EQ(Physics::OverlapSphere({0, 1.8f, 0}, 1.0f).size(), 1u);
}

TEST_F(PhysicsTest, OverlapSphereEnclosingABodyListsEachOfItsCollidersOnce) {
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform().SetPosition({0, 5, 0});
  auto* hull = body->AddComponent<engine::BoxCollider>();
  engine::GameObject* arm = engine::GameObject::Create("Arm", &body->transform());
  arm->transform().SetLocalPosition({1, 0, 0});
  auto* armCollider = arm->AddComponent<engine::SphereCollider>();
  body->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  Step();
  for (const float radius : {20.0f, 1.2f}) {
    const std::vector<Collider*> found = Physics::OverlapSphere({0.5f, 5, 0}, radius);
    EXPECT_EQ(found.size(), 2u) << radius;
    EXPECT_EQ(std::count(found.begin(), found.end(), hull), 1) << radius;
    EXPECT_EQ(std::count(found.begin(), found.end(), armCollider), 1) << radius;
  }
  // Reaching the arm's far side only.
  const std::vector<Collider*> armOnly = Physics::OverlapSphere({2.0f, 5, 0}, 0.6f);
  ASSERT_EQ(armOnly.size(), 1u);
  EXPECT_EQ(armOnly[0], armCollider);
}

TEST_F(PhysicsTest, OverlapSphereKeepsAFilledListsCountRight) {
  MakeBox("Near", {0, 0, 0});
  MakeBox("Far", {50, 0, 0});
  Step();
  std::vector<Collider*> found(5, nullptr);  // left over from an earlier query
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, found), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Near");
}

}  // namespace
}  // namespace phystest
