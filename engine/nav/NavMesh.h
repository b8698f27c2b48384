#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavGeometry;

// How fine the walkable surface is sampled and what body walks on it.
struct NavMeshSettings {
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  float agentHeight = 1.8f;
  float agentRadius = 0.3f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
};

// The walkable surface of a static world, built once with Recast, and the
// path queries over it (Detour). Paths are corner lists: the straight
// segments an agent follows.
class NavMesh {
public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces any previous mesh. False (and an empty mesh) when the
  // geometry has no walkable part.
  bool Build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
  bool empty() const { return query_ == nullptr; }
  int polygonCount() const { return polygons_; }

  // The nearest point of the mesh within `searchRadius` horizontally (and
  // twice that vertically) of `point`.
  bool SamplePosition(const Vector3& point, float searchRadius, Vector3& onMesh) const;
  // Corners from `from` to `to` (both ends included, both on the mesh).
  // When `to` cannot be reached the path ends at the reachable point
  // nearest to it. False when either end is off the mesh.
  bool FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

private:
  void Clear();

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int polygons_ = 0;
};

}  // namespace engine
