/*
 * Checks that the mesh library hands back the same pointer for a repeated name, loads a content
 * mesh that has triangles, and answers null for an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshLibrary.h"

namespace {

TEST(MeshLibraryTest, BuiltInsAndContentMeshesLoadOnceAndUnknownIsNull) {
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  engine::LogCapture log;
  engine::MeshLibrary::Clear();  // what earlier tests loaded would hide the one error line
  const engine::MeshPtr box = engine::MeshLibrary::Get("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(engine::MeshLibrary::Get("Box"), box);
  const engine::MeshPtr roof = engine::MeshLibrary::Get("meshes/Roof");
  ASSERT_NE(roof, nullptr);
  EXPECT_GT(roof->triangleCount(), 0u);
  EXPECT_EQ(engine::MeshLibrary::Get("meshes/NoSuchMesh"), nullptr);
  // Asked a second time on purpose: the error count below must stay at one, so a failed lookup may
  // not be reported again.
  EXPECT_EQ(engine::MeshLibrary::Get("meshes/NoSuchMesh"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("mesh 'meshes/NoSuchMesh' not found"));
}

}  // namespace
