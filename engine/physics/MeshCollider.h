#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A static triangle mesh (buildings, props). Vertices are in the object's
// local space; `triangles` holds three vertex indices per triangle.
class MeshCollider : public Collider {
public:
  MeshCollider();
  ~MeshCollider() override;
  // False (and nothing changes) for an index outside the vertices or a
  // count that is not a multiple of three.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void Fields(FieldVisitor& v) override;
  bool IsConcave() const override { return true; }

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;

private:
  bool Valid() const;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace engine
