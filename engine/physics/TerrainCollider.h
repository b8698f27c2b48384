#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A height field: `samplesX` by `samplesZ` heights, row by row along x,
// `cellSize` metres apart, with its first sample at the object's origin.
class TerrainCollider : public Collider {
public:
  // False (and nothing changes) when the heights do not fill the grid.
  bool SetHeights(int samplesX, int samplesZ, std::vector<float> heights, float cellSize);
  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  float cellSize() const { return cellSize_; }
  const std::vector<float>& heights() const { return heights_; }
  void Fields(FieldVisitor& v) override;
  bool IsConcave() const override { return true; }

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
  Vector3 ShapeOrigin() const override;

private:
  bool Valid() const;
  int samplesX_ = 0;
  int samplesZ_ = 0;
  float cellSize_ = 1.0f;
  std::vector<float> heights_;
};

}  // namespace engine
