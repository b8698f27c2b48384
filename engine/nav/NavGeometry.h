#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles in world space, as the navigation mesh builder takes them:
// three floats per vertex, three vertex indices per triangle.
struct NavGeometry {
  std::vector<float> vertices;
  std::vector<int> triangles;

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  bool empty() const { return triangles.empty(); }

  int AddVertex(const Vector3& v);
  void AddTriangle(int a, int b, int c);
  // A box of `halfExtents` around `center`, both in the local space that
  // `localToWorld` places.
  void AddBox(const glm::mat4& localToWorld, const Vector3& center, const Vector3& halfExtents);
};

// The static world of the loaded scenes: every enabled, solid collider that
// no rigid body carries (ground, roads, buildings, props). Spheres and
// capsules count as their bounding boxes.
void CollectStaticGeometry(NavGeometry& out);

}  // namespace engine
