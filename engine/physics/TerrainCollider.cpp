/*
 * Turns a grid of heights into a Bullet height field. SetHeights checks a whole new grid before
 * taking it, while Fields lets a visitor write sizes and heights one by one. So MakeShape and
 * ShapeOrigin both ask Valid again before they read the grid.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

bool TerrainCollider::Valid() const {
  if (samplesX_ < 2 || samplesZ_ < 2 || !(cellSize_ > 0.0f) || !IsFinite(cellSize_)) return false;
  // Widened before multiplying, so large sizes cannot overflow int; 3 by 2 samples need exactly 6
  // heights.
  if (heights_.size() != static_cast<std::size_t>(samplesX_) * static_cast<std::size_t>(samplesZ_)) return false;
  return IsFinite(heights_);
}

bool TerrainCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> heights, float cellSize) {
  if (RefuseNonFinite(gameObject(), "terrain height or cell size", heights, cellSize)) return false;
  // Checked in a scratch collider, so a refused grid leaves this one untouched.
  TerrainCollider candidate;
  candidate.samplesX_ = samplesX;
  candidate.samplesZ_ = samplesZ;
  candidate.cellSize_ = cellSize;
  candidate.heights_ = std::move(heights);
  if (!candidate.Valid()) return false;
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  cellSize_ = cellSize;
  heights_ = std::move(candidate.heights_);
  MarkChanged();
  return true;
}

void TerrainCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  const int samplesX = samplesX_;
  const int samplesZ = samplesZ_;
  const float cellSize = cellSize_;
  const std::vector<float> heights = heights_;
  v("samplesX", samplesX_);
  v("samplesZ", samplesZ_);
  v("cellSize", cellSize_);
  v("heights", heights_);
  if (samplesX != samplesX_ || samplesZ != samplesZ_ || cellSize != cellSize_ || heights != heights_) MarkChanged();
}

// With 5 samples along x, 2 apart, x is 0.5 * 2 * 4 = 4; heights from 1 to 5 give y = 3.
Vector3 TerrainCollider::ShapeOrigin() const {
  if (!Valid()) return Vector3(0.0f);
  const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
  // Bullet centres a height field on its bounds; this puts the first
  // sample at the object's origin and heights at their own values.
  return {0.5f * cellSize_ * static_cast<float>(samplesX_ - 1), 0.5f * (*low + *high),
          0.5f * cellSize_ * static_cast<float>(samplesZ_ - 1)};
}

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(const Vector3& scale) {
  if (!Valid()) {
    // An empty grid is merely not filled yet, so it gives no shape and no error.
    if (!heights_.empty()) Log::Error("TerrainCollider on '" + gameObject().Path() + "': heights do not fill the grid");
    return nullptr;
  }
  const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
  // Bullet keeps the pointer and copies no heights, so heights_ must outlive the shape.
  auto shape =
      std::make_unique<btHeightfieldTerrainShape>(samplesX_, samplesZ_, heights_.data(), *low, *high, 1, false);
  // Bullet spaces samples one unit apart, so the cell size enters through x and z scaling.
  shape->setLocalScaling(btVector3(cellSize_ * scale.x, scale.y, cellSize_ * scale.z));
  return shape;
}

}  // namespace engine
