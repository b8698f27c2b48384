#pragma once

// The benchmark's city: the same layout built through our layer and
// directly in Bullet, so both do the same work.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace physbench {

struct Block {
  engine::Vector3 position;
  engine::Vector3 size;
};

struct Mover {
  engine::Vector3 position;
  bool sphere;  // else a 1 m box
};

struct Query {
  engine::Vector3 origin;
  engine::Vector3 direction;
};

struct CityLayout {
  std::vector<Block> blocks;             // 2,000 static buildings and props
  std::vector<Mover> movers;             // the dynamic bodies
  std::vector<engine::Vector3> walkers;  // character capsules
  std::vector<engine::Vector3> walkVelocities;
  std::vector<Query> rays;  // per step
  std::vector<engine::Vector3> overlaps;
};

inline constexpr float kCityHalfSize = 250.0f;
inline constexpr int kBlocks = 2000;
inline constexpr int kWalkers = 100;
inline constexpr int kRays = 200;
inline constexpr int kOverlaps = 50;
inline constexpr float kRayLength = 50.0f;
inline constexpr float kOverlapRadius = 3.0f;
inline constexpr float kStep = 0.02f;
inline constexpr int kWarmUpSteps = 30;

CityLayout MakeCity(int dynamicBodies);

}  // namespace physbench
