#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles on the CPU side: what the renderer uploads once per mesh and
// what tests and tools can inspect without a GPU. Counter-clockwise
// triangles (about the outward normal) are the front faces; uv (0, 0) is
// a picture's top-left corner. MeshShapes.h builds the built-in shapes,
// ObjFile.h reads OBJ files and MeshLibrary.h hands them out by name.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;
  Vector3 boundsMin{0.0f};
  Vector3 boundsMax{0.0f};
  // Unique per mesh ever made, so the GPU cache never confuses two meshes
  // that happened to share an address.
  std::uint64_t id = 0;

  std::size_t triangleCount() const { return indices.size() / 3; }
  // Appends one vertex and returns its index.
  std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
  // Sets the bounds and a fresh id; builders call it last.
  void Finish();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
