/*
 * Draws numbers, ranges and random points from one generator shared by the whole process. Each
 * draw advances it, so an extra call anywhere shifts the results that follow; Seed restarts the
 * sequence.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// PCG32 (O'Neill): small, fast and well distributed.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32& Generator() {
  static Pcg32 generator;
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  Pcg32& g = Generator();
  g.state = 0;
  // The increment must be odd for the generator to run through its full period.
  g.inc = (seed << 1u) | 1u;
  g.Next();
  g.state += 0x853c49e6748fea9bULL + seed;
  g.Next();
}

std::uint32_t Random::NextUInt() { return Generator().Next(); }

// Both ends can occur: the largest draws round to exactly 1.
float Random::value() { return static_cast<float>(NextUInt()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The maximum is excluded: 3 to 7 has a span of 4 and gives 3 to 6. Using 64 bits keeps the full
  // int range from overflowing.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the cube's corners are drawn again, which keeps the sphere evenly filled.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace engine
