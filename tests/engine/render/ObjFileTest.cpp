#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/ObjFile.h"

using engine::Mesh;

namespace {

TEST(ObjTest, ReadsPolygonsWithNegativeIndicesAndSharesCorners) {
  const char* text =
      "# a square\n"
      "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
      "vt 0 0\nvt 1 1\n"
      "f 1/1 2/2 3/1 4/2\n"
      "f -4/1 -2/1 -1/2\r\n";
  Mesh m;
  std::string error;
  ASSERT_TRUE(engine::meshes::ParseObj(text, m, error)) << error;
  EXPECT_EQ(m.triangleCount(), 3u);
  EXPECT_EQ(m.positions.size(), 4u);  // corner 1/1, 3/1 and 4/2 reused
  // No normals in the file: made from the faces (pointing along -y here).
  EXPECT_NEAR(std::abs(m.normals[0].y), 1.0f, 1e-5f);
}

TEST(ObjTest, RejectsMalformedFilesWithTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"v 0 0\n", "line 1: bad vertex"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: face with fewer than three corners"},
      {"v 0 0 0\nf 1 2 3\n", "line 2: face index out of range"},
      // A texture coordinate counted back past the first one must not pass as "none given".
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/-2 2/1 3/1\n", "line 5: face index out of range"},
      {"v 0 0 0\nf 1 x 1\n", "line 2: bad face"},
      {"v 0 0 0\n", "no faces"},
  };
  for (const auto& [text, expected] : cases) {
    Mesh m;
    std::string error;
    EXPECT_FALSE(engine::meshes::ParseObj(text, m, error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

}  // namespace
