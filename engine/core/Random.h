#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The game's one random generator. Seeded once (--seed, or a test), so runs
// and replays repeat exactly; the arithmetic is our own rather than the
// standard distributions, whose results differ between library vendors.
class Random {
public:
  static void Seed(std::uint64_t seed);
  static std::uint32_t NextUInt();
  // In [0, 1].
  static float value();
  // Floats: min and max inclusive. Ints: max exclusive (min when max <= min).
  static float Range(float min, float max);
  static int Range(int min, int max);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
};

}  // namespace engine
