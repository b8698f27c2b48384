/*
 * Flattens scene colliders into one world-space triangle list for the navigation mesh.
 * CollectStaticGeometry picks the colliders that count, AddCollider chooses a conversion by shape,
 * and the helpers append vertices and then the triangles that index them. Since the shapes share
 * one vertex array, each helper notes the vertex count before it adds its own and offsets its
 * indices by it.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

// The centre is added before the transform, so it rotates and scales with the object. With 8
// vertices already stored, the mesh's index 2 becomes 10.
void AddMesh(NavGeometry& out, const Transform& t, const MeshCollider& mesh) {
  const int first = out.vertexCount();
  for (const Vector3& v : mesh.vertices()) out.AddVertex(t.TransformPoint(v + mesh.center()));
  const std::vector<int>& tris = mesh.triangles();
  // Stops before an incomplete last triple: 7 indices give two triangles and the seventh is
  // ignored.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
    out.AddTriangle(first + tris[i], first + tris[i + 1], first + tris[i + 2]);
}

void AddTerrain(NavGeometry& out, const Transform& t, const TerrainCollider& terrain) {
  const int nx = terrain.samplesX();
  const int nz = terrain.samplesZ();
  // A cell needs two samples along each axis, so a thinner grid has no surface.
  if (nx < 2 || nz < 2) return;
  const int first = out.vertexCount();
  const std::vector<float>& heights = terrain.heights();
  // Vertices go in row by row along x, the same order as the heights, so sample (x, z) becomes
  // vertex first + z * nx + x.
  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) {
      const Vector3 local(static_cast<float>(x) * terrain.cellSize(), heights[static_cast<std::size_t>(z * nx + x)],
                          static_cast<float>(z) * terrain.cellSize());
      out.AddVertex(t.TransformPoint(local + terrain.center()));
    }
  }
  for (int z = 0; z + 1 < nz; ++z) {
    for (int x = 0; x + 1 < nx; ++x) {
      // The cell's corner with the lowest x and z. With nx = 3, cell (1, 1) has i = first + 4 and
      // gives the triangles (4, 7, 5) and (5, 7, 8), counted from first.
      const int i = first + z * nx + x;
      // Wound so that the faces point up (walkable).
      out.AddTriangle(i, i + nx, i + 1);
      out.AddTriangle(i + 1, i + nx, i + nx + 1);
    }
  }
}

// The height includes the round caps, so half of it is never taken as less than the radius. Radius
// 0.5 and height 2 give 1 along the capsule's axis and 0.5 across; height 0.6 gives 0.5 all round.
// direction() is used as an index and must be 0, 1 or 2.
Vector3 CapsuleHalfExtents(const CapsuleCollider& capsule) {
  const float r = capsule.radius();
  const float half = std::max(capsule.height() * 0.5f, r);
  Vector3 extents(r);
  extents[capsule.direction()] = half;
  return extents;
}

// A collider of a type not tested here adds nothing.
void AddCollider(NavGeometry& out, const Collider& collider) {
  const Transform& t = collider.transform();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    out.AddBox(t.localToWorldMatrix(), box->center(), box->size() * 0.5f);
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    AddMesh(out, t, *mesh);
  } else if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&collider)) {
    AddTerrain(out, t, *terrain);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    out.AddBox(t.localToWorldMatrix(), sphere->center(), Vector3(sphere->radius()));
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    out.AddBox(t.localToWorldMatrix(), capsule->center(), CapsuleHalfExtents(*capsule));
  }
}

}  // namespace

int NavGeometry::AddVertex(const Vector3& v) {
  vertices.insert(vertices.end(), {v.x, v.y, v.z});
  return vertexCount() - 1;
}

void NavGeometry::AddTriangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

void NavGeometry::AddBox(const glm::mat4& localToWorld, const Vector3& center, const Vector3& halfExtents) {
  const int first = vertexCount();
  for (int i = 0; i < 8; ++i) {
    // For i = 5, bits 1 and 4 are set, so the corner is (+x, -y, +z). Corners are transformed one
    // by one, so a rotated box keeps its true shape.
    const Vector3 corner(i & 1 ? halfExtents.x : -halfExtents.x, i & 2 ? halfExtents.y : -halfExtents.y,
                         i & 4 ? halfExtents.z : -halfExtents.z);
    AddVertex(Vector3(localToWorld * glm::vec4(center + corner, 1.0f)));
  }
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Only the winding of the top
  // face matters: it must face up to count as walkable.
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  // Splits each quad into two triangles that keep its winding: the top face 2, 6, 7, 3 becomes (2,
  // 6, 7) and (2, 7, 3).
  for (const auto& f : kFaces) {
    AddTriangle(first + f[0], first + f[1], first + f[2]);
    AddTriangle(first + f[0], first + f[2], first + f[3]);
  }
}

// Appends to `out` without clearing it, so a caller who wants a fresh result passes an empty one.
void CollectStaticGeometry(NavGeometry& out) {
  ForEachSceneObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& component : go.components()) {
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (collider == nullptr || collider->IsDestroyed() || !collider->enabled()) continue;
      // A body's colliders move with it (on its object or below it).
      if (collider->isTrigger() || go.GetComponentInParent<Rigidbody>() != nullptr) continue;
      AddCollider(out, *collider);
    }
  });
}

}  // namespace engine
