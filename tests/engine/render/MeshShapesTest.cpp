/*
 * Runs one parameterised test over the built-in shapes and a separate test over a height field. A
 * shape case carries a factory and the expected size; the test builds the mesh, compares its
 * bounds, then walks the index list in threes to check the winding against the normals. The height
 * field test checks where vertices land, that normals point up, and what a short height list
 * gives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/render/MeshShapes.h"

using engine::Mesh;
using engine::Vector3;

namespace {

struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  Vector3 size;
  // Test listings show the shape, not the bytes of the case.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class BuiltInMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, HasTheSizeOfItsColliderAndOutwardFrontFaces) {
  const Mesh m = GetParam().make();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.positions.size(), m.normals.size());
  ASSERT_EQ(m.positions.size(), m.uvs.size());
  const Vector3 size = m.boundsMax - m.boundsMin;
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
  const Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    // These are fatal because the lines below index positions with the same values, and a bad one
    // would read past the end.
    ASSERT_LT(m.indices[i], m.positions.size());
    ASSERT_LT(m.indices[i + 1], m.positions.size());
    ASSERT_LT(m.indices[i + 2], m.positions.size());
    const Vector3& a = m.positions[m.indices[i]];
    const Vector3& b = m.positions[m.indices[i + 1]];
    const Vector3& c = m.positions[m.indices[i + 2]];
    // The length of this cross product is twice the triangle's area, so a near-zero length means
    // there is no usable direction to test.
    const Vector3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;  // a pole's sliver
    // Counter-clockwise from outside: the face normal agrees with the
    // vertex normals and (for these convex shapes) points away from the middle.
    EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f) << GetParam().name << " triangle " << i / 3;
    const Vector3 mid = (a + b + c) / 3.0f;
    // The plane is 10 x 0 x 10, so its centre lies in its own surface and mid - centre cannot tell
    // outside from inside.
    if (GetParam().size.y > 0.0f) {
      EXPECT_GE(glm::dot(face, mid - centre), 0.0f) << GetParam().name << " triangle " << i / 3;
    }
  }
  for (const Vector3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshTest,
                         ::testing::Values(ShapeCase{"Box", [] { return engine::meshes::Box(); }, {1, 1, 1}},
                                           ShapeCase{"Sphere", [] { return engine::meshes::Sphere(); }, {1, 1, 1}},
                                           ShapeCase{"Capsule", [] { return engine::meshes::Capsule(); }, {1, 2, 1}},
                                           ShapeCase{"Cylinder", [] { return engine::meshes::Cylinder(); }, {1, 2, 1}},
                                           ShapeCase{"Plane", [] { return engine::meshes::Plane(); }, {10, 0, 10}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

TEST(HeightFieldTest, FollowsTheHeightsAndFacesUp) {
  const std::vector<float> heights = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Two by two cells take 3 x 3 = 9 heights, while the 3 x 3 cells asked for at the end would take
  // 16. Vertex 4 is the middle one, and vertex 8 lies at half the 4 x 4 size because the mesh is
  // centred on the origin.
  const Mesh m = engine::meshes::HeightField(heights, 2, 2, {4, 4});
  ASSERT_EQ(m.positions.size(), 9u);
  EXPECT_FLOAT_EQ(m.positions[4].y, 4.0f);
  EXPECT_FLOAT_EQ(m.positions[8].x, 2.0f);
  EXPECT_FLOAT_EQ(m.positions[8].z, 2.0f);
  for (const Vector3& n : m.normals) EXPECT_GT(n.y, 0.0f);
  // Too few heights for the grid: an empty mesh, not a read past the end.
  EXPECT_TRUE(engine::meshes::HeightField(heights, 3, 3, {4, 4}).indices.empty());
}

}  // namespace
