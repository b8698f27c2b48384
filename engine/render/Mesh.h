#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles on the CPU side: what the renderer uploads once per mesh and
// what tests and tools can inspect without a GPU. Counter-clockwise
// triangles (about the outward normal) are the front faces; uv (0, 0) is
// a picture's top-left corner.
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
  // Sets the bounds and a fresh id; builders call it last.
  void Finish();
};

using MeshPtr = std::shared_ptr<const Mesh>;

// The built-in shapes, unit-sized like their colliders: a 1 m box, a sphere
// of diameter 1, a capsule 2 m tall and 1 m wide, a cylinder 2 m tall and
// 1 m wide, a 10 m plane facing up, a 1 m quad facing -z (billboards, text).
namespace meshes {
Mesh Box();
Mesh Sphere(int segments = 24, int rings = 16);
Mesh Capsule(int segments = 20, int ringsPerCap = 8);
Mesh Cylinder(int segments = 24);
Mesh Plane();
Mesh Quad();
// A grid of (cols+1) x (rows+1) heights over size.x by size.y metres,
// centred on the origin; heights row by row along +z.
Mesh HeightField(const std::vector<float>& heights, int cols, int rows, const Vector2& size);
// Wavefront OBJ subset (v, vt, vn, f with polygons fanned into triangles).
// False with `error` set on a malformed file.
bool ParseObj(std::string_view text, Mesh& out, std::string& error);
}  // namespace meshes

// Meshes by name: a built-in shape ("Box", "Sphere", "Capsule", "Cylinder",
// "Plane", "Quad") or a content path ("meshes/Crate", an OBJ file). Loaded
// once per run; an unknown or broken mesh is null, with an error line once.
class MeshLibrary {
public:
  static MeshPtr Get(std::string_view name);
  static void Clear();
};

}  // namespace engine
