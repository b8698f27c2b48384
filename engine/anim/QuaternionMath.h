#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

// glm's quaternion dot product, normalisation and product to the bit, in
// four-wide arithmetic: glm works them out one lane at a time, and a
// crowd's animation takes several of each per bone per frame. Each lane
// multiplies the same pairs and sums them in glm's order, so every rounding
// is the same.
namespace quaternion_math {

using Float4 = float __attribute__((vector_size(16)));

static_assert(sizeof(Quaternion) == sizeof(Float4));
static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 3 * sizeof(float),
              "the lanes below assume x, y, z, w in memory");

inline Float4 Lanes(const Quaternion& q) {
  Float4 v;
  std::memcpy(&v, &q, sizeof v);
  return v;
}

inline Quaternion FromLanes(const Float4& v) {
  Quaternion q;
  std::memcpy(&q, &v, sizeof q);
  return q;
}

}  // namespace quaternion_math

// glm::dot(a, b): (w + x) + (y + z) of the products.
inline float Dot(const Quaternion& a, const Quaternion& b) {
  using quaternion_math::Float4;
  const Float4 p = quaternion_math::Lanes(a) * quaternion_math::Lanes(b);
  const Float4 pairs = p + __builtin_shufflevector(p, p, 3, 2, 1, 0);  // x + w, y + z
  return pairs[0] + pairs[1];
}

// glm::normalize(q).
inline Quaternion Normalized(const Quaternion& q) {
  const float len = std::sqrt(Dot(q, q));
  if (len <= 0.0f) return kIdentityRotation;
  const float oneOverLen = 1.0f / len;
  return q * oneOverLen;
}

// l * r as glm multiplies them: for w, ((lw rw - lx rx) - ly ry) - lz rz;
// for x, ((lw rx + lx rw) + ly rz) - lz ry, and so on. w's two middle terms
// are added negated (times -1, which is exact), and adding a negated term
// rounds as subtracting it does.
inline Quaternion Product(const Quaternion& l, const Quaternion& r) {
  using quaternion_math::Float4;
  const Float4 a = quaternion_math::Lanes(l);
  const Float4 b = quaternion_math::Lanes(r);
  const Float4 negateW = {1.0f, 1.0f, 1.0f, -1.0f};
  const Float4 first = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b;
  const Float4 second = __builtin_shufflevector(a, a, 0, 1, 2, 0) * __builtin_shufflevector(b, b, 3, 3, 3, 0) * negateW;
  const Float4 third = __builtin_shufflevector(a, a, 1, 2, 0, 1) * __builtin_shufflevector(b, b, 2, 0, 1, 1) * negateW;
  const Float4 fourth = __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
  return quaternion_math::FromLanes(((first + second) + third) - fourth);
}

}  // namespace engine
