/*
 * Casts one ray per table row at a single primitive shape and compares distance, normal and point
 * with values from plain geometry. Each row builds its shape in a fresh scene and steps once
 * before the ray is cast. Misses are rows too: rays that pass just beside a shape, start inside it
 * or point away.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/engine/physics/ShapeFixture.h"

namespace phystest {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// One ray and its expected outcome. For a row that expects a miss, distance and normal are not
// compared and serve as fillers.
struct RayShapeCase {
  const char* name;
  Shape shape;
  Vector3 origin;
  Vector3 direction;
  bool hit;
  float distance;
  Vector3 normal;
};

class RayShapeTest : public PhysicsTest, public ::testing::WithParamInterface<RayShapeCase> {
protected:
  void Build(Shape shape) {
    MakeShape(shape);
    Step();
  }
};

// The distances are those of the exact surfaces, not of a tolerance band.
TEST_P(RayShapeTest, RaysMeetPrimitiveSurfacesExactly) {
  const RayShapeCase& c = GetParam();
  Build(c.shape);
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, hit, 20.0f);
  ASSERT_EQ(found, c.hit);
  // A miss that was expected ends here, since hit then has nothing to compare.
  if (!found) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f)
      << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
  // The direction is normalised first so that the distance can be applied along it in world units.
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-4f);
}

// About 1.4142, which is why the rows at x = 1.41 and x = 1.42 fall on either side of the corner.
const float kDiagonal = std::sqrt(2.0f);  // half the turned box's width along x

// SphereOblique shows how the numbers arise: the ray passes 0.9 above the centre of a sphere of
// radius 1.5, so it enters sqrt(2.25 - 0.81) = 1.2 before the middle, at distance 3.8, with normal
// (-1.2, 0.9) / 1.5 = (-0.8, 0.6). CapsuleCapShoulder works alike with radius 0.5 and a cap
// centred at y = 6: an offset of 0.4 gives 0.3. For TurnedBoxEdge the slanted side recedes by as
// much as the ray is off the axis, hence the added 0.2. The last function turns each row's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayShapeTest,
    ::testing::Values(
        RayShapeCase{"BoxFace", Shape::kBox, {-5, 5.5f, 0}, {1, 0, 0}, true, 4.0f, {-1, 0, 0}},
        RayShapeCase{"BoxTop", Shape::kBox, {0.5f, 10, 0.5f}, {0, -1, 0}, true, 4.0f, {0, 1, 0}},
        RayShapeCase{"BoxPassesBeside", Shape::kBox, {-5, 6.1f, 0}, {1, 0, 0}, false, 0.0f, {}},
        RayShapeCase{"TurnedBoxEdge",
                     Shape::kTurnedBox,
                     {-5, 5, 0.2f},
                     {1, 0, 0},
                     true,
                     5.0f - kDiagonal + 0.2f,
                     {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        RayShapeCase{"Sphere", Shape::kSphere, {0, 5, -5}, {0, 0, 1}, true, 3.5f, {0, 0, -1}},
        RayShapeCase{"SphereOblique", Shape::kSphere, {-5, 5.9f, 0}, {1, 0, 0}, true, 5.0f - 1.2f, {-0.8f, 0.6f, 0}},
        RayShapeCase{"CapsuleSide", Shape::kCapsuleY, {-5, 5.5f, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        RayShapeCase{"CapsuleTopCap", Shape::kCapsuleY, {0, 10, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        RayShapeCase{
            "CapsuleCapShoulder", Shape::kCapsuleY, {-5, 6.4f, 0}, {1, 0, 0}, true, 5.0f - 0.3f, {-0.6f, 0.8f, 0}},
        RayShapeCase{"CapsuleAboveTheCap", Shape::kCapsuleY, {-5, 6.6f, 0}, {1, 0, 0}, false, 0.0f, {}},
        RayShapeCase{"CapsuleAlongX", Shape::kCapsuleX, {-5, 5, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
        RayShapeCase{"CompoundCapsule", Shape::kOffsetCapsule, {0, 5.5f, -5}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
        RayShapeCase{"CompoundCapsuleTop", Shape::kOffsetCapsule, {0, 12, 0}, {0, -1, 0}, true, 4.5f, {0, 1, 0}},
        // Rays straight down just inside and just beyond the reach of a
        // turned box's corner and a lying capsule's end.
        RayShapeCase{"DownOntoTurnedBoxCorner", Shape::kTurnedBox, {1.41f, 10, 0}, {0, -1, 0}, true, 4.0f, {0, 1, 0}},
        RayShapeCase{"DownBesideTurnedBoxCorner", Shape::kTurnedBox, {1.42f, 10, 0}, {0, -1, 0}, false, 0.0f, {}},
        RayShapeCase{"DownOntoLyingCapsuleEnd",
                     Shape::kCapsuleX,
                     {1.45f, 10, 0},
                     {0, -1, 0},
                     true,
                     5.0f - std::sqrt(0.25f - 0.45f * 0.45f),
                     {0.9f, std::sqrt(0.25f - 0.45f * 0.45f) / 0.5f, 0}},
        RayShapeCase{"DownBesideLyingCapsuleEnd", Shape::kCapsuleX, {1.51f, 10, 0}, {0, -1, 0}, false, 0.0f, {}},
        RayShapeCase{"StartsInsideCapsule", Shape::kCapsuleY, {0, 6, 0}, {0, -1, 0}, false, 0.0f, {}},
        RayShapeCase{"StartsInsideBox", Shape::kBox, {0, 5, 0}, {1, 0, 0}, false, 0.0f, {}},
        RayShapeCase{"PointsAway", Shape::kSphere, {0, 5, -5}, {0, 0, -1}, false, 0.0f, {}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace phystest
