/*
 * Compares the engine's quaternion dot product, normalisation and product with glm's, bit for bit.
 * One table of samples feeds all three checks: each sample is normalised alone, then paired with
 * every sample, itself included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/QuaternionMath.h"

namespace {

using engine::Quaternion;

// Comparing bytes tells -0.0f from 0.0f, which == would treat as equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Poses are compared to the bit across builds, so the four-wide forms must
// round exactly as glm does, signs of zero included.
TEST(QuaternionMath, DotNormalizedAndProductRoundAsGlmDoes) {
  // Besides ordinary rotations, the table holds zeros of both signs, lengths other than 1, and
  // extremes: 1e-20 squares to a subnormal float, while 3e18 squares to 9e36, still below the
  // float limit.
  const Quaternion samples[] = {
      engine::kIdentityRotation,
      Quaternion(0.0f, 0.0f, 0.0f, 0.0f),
      Quaternion(-0.0f, 0.0f, -0.0f, 0.0f),
      engine::EulerDegrees({10, 20, 30}),
      engine::EulerDegrees({-170, 85, 3}),
      Quaternion(0.7071068f, 0.0f, -0.7071068f, 0.0f) * 1.0000001f,
      Quaternion(1e-20f, -3e-21f, 2e-20f, 1e-22f),
      Quaternion(3e18f, -1e18f, 2e18f, 5e17f),
      Quaternion(0.1f, 0.2f, 0.3f, 0.4f),
      Quaternion(-0.4f, 0.3f, -0.2f, 0.1f) * 1.7f,
  };
  for (const Quaternion& a : samples) {
    EXPECT_TRUE(SameBits(engine::Normalized(a), glm::normalize(a))) << a.w << " " << a.x << " " << a.y << " " << a.z;
    // Both orders of each pair are tried, which matters because a quaternion product depends on
    // its order.
    for (const Quaternion& b : samples) {
      EXPECT_TRUE(SameBits(engine::Dot(a, b), glm::dot(a, b))) << engine::Dot(a, b) << " vs " << glm::dot(a, b);
      const Quaternion product = engine::Product(a, b);
      const Quaternion expected = a * b;
      EXPECT_TRUE(SameBits(product, expected))
          << product.w << " " << product.x << " " << product.y << " " << product.z << " vs " << expected.w << " "
          << expected.x << " " << expected.y << " " << expected.z;
    }
  }
}

}  // namespace
