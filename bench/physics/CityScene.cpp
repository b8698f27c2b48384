/*
 * Generates the benchmark city from one seeded linear congruential generator, so repeated calls
 * with the same body count give equal layouts. Blocks, movers, walkers, rays and overlap points
 * draw from it in turn. Adding or reordering a draw shifts whatever follows, and a different mover
 * count changes the walkers and queries but not the blocks.
 */
#include "bench/physics/CityScene.h"

namespace physbench {
namespace {

// A fixed sequence, identical for both sides of the comparison.
class Sequence {
public:
  float Next(float lo, float hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 24 of the 64 state bits fit a float exactly, so unit stays in [0, 1).
    const float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
  }

private:
  std::uint64_t state_ = 12345;
};

}  // namespace

CityLayout MakeCity(int dynamicBodies) {
  CityLayout city;
  Sequence r;
  for (int i = 0; i < kBlocks; ++i) {
    const engine::Vector3 size(r.Next(3, 9), r.Next(3, 20), r.Next(3, 9));
    // Half the height as y puts the base at ground level: a 12 m block is centred at 6.
    city.blocks.push_back(
        {{r.Next(-kCityHalfSize, kCityHalfSize), 0.5f * size.y, r.Next(-kCityHalfSize, kCityHalfSize)}, size});
  }
  for (int i = 0; i < dynamicBodies; ++i) {
    city.movers.push_back(
        {{r.Next(-kCityHalfSize, kCityHalfSize), r.Next(1, 6), r.Next(-kCityHalfSize, kCityHalfSize)}, i % 2 == 0});
  }
  for (int i = 0; i < kWalkers; ++i) {
    city.walkers.push_back({r.Next(-kCityHalfSize, kCityHalfSize), 1.05f, r.Next(-kCityHalfSize, kCityHalfSize)});
    city.walkVelocities.push_back({r.Next(-3, 3), 0.0f, r.Next(-3, 3)});
  }
  for (int i = 0; i < kRays; ++i) {
    // Half ground probes, half sight lines, as characters and AI cast them.
    const engine::Vector3 origin(r.Next(-kCityHalfSize, kCityHalfSize), r.Next(1, 3),
                                 r.Next(-kCityHalfSize, kCityHalfSize));
    // The constant 0.01 in y keeps the vector from having zero length before it is normalized.
    const engine::Vector3 direction =
        i % 2 == 0 ? engine::Vector3(0, -1, 0) : glm::normalize(engine::Vector3(r.Next(-1, 1), 0.01f, r.Next(-1, 1)));
    city.rays.push_back({origin, direction});
  }
  for (int i = 0; i < kOverlaps; ++i) {
    city.overlaps.push_back({r.Next(-kCityHalfSize, kCityHalfSize), 1.0f, r.Next(-kCityHalfSize, kCityHalfSize)});
  }
  return city;
}

}  // namespace physbench
