/*
 * Keeps a triangle mesh and builds a Bullet shape over it without copying the data. The shape
 * points to mesh_, which points into vertices_ and triangles_, so resizing or replacing either
 * array calls for a new shape. SetMesh and Fields therefore call MarkChanged after a change, and
 * MakeShape makes the new shape from the current arrays.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

bool MeshCollider::Valid() const {
  // Seven indices fail, since 7 % 3 is 1. With 8 vertices the indices 0 to 7 pass, and without
  // vertices no index can.
  if (triangles_.empty() || triangles_.size() % 3 != 0) return false;
  const int count = static_cast<int>(vertices_.size());
  return std::all_of(triangles_.begin(), triangles_.end(), [count](int i) { return i >= 0 && i < count; }) &&
         IsFinite(vertices_);
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  if (RefuseNonFinite(gameObject(), "mesh vertex", vertices)) return false;
  // Swapping keeps the old buffers intact, so a rejected mesh is undone by swapping back, and
  // pointers already held by mesh_ stay good.
  std::swap(vertices_, vertices);
  std::swap(triangles_, triangles);
  if (!Valid()) {
    std::swap(vertices_, vertices);
    std::swap(triangles_, triangles);
    return false;
  }
  MarkChanged();
  return true;
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  const std::vector<Vector3> vertices = vertices_;
  const std::vector<int> triangles = triangles_;
  v("vertices", vertices_);
  v("triangles", triangles_);
  if (vertices != vertices_ || triangles != triangles_) MarkChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) {
  if (!Valid()) {
    if (!vertices_.empty()) Log::Error("MeshCollider on '" + gameObject().Path() + "': bad triangle list");
    return nullptr;
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(triangles_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles_.data());
  // Strides are in bytes: with 4-byte ints a triangle takes 12.
  part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
  part.m_numVertices = static_cast<int>(vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = static_cast<int>(sizeof(Vector3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  // The old shape may still point at the old arrays: the caller replaces
  // it right after this returns, before anything reads it.
  auto mesh = std::make_unique<btTriangleIndexVertexArray>();
  mesh->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // The shape carries the scale, so vertices_ stays in local space.
  shape->setLocalScaling(ToBullet(scale));
  // Moving the pointer leaves the mesh object at the same address, which the new shape holds.
  mesh_ = std::move(mesh);
  return shape;
}

}  // namespace engine
