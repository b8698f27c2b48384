#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;

inline constexpr Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
template <class T>
bool IsFinite(const std::vector<T>& values) {
  return std::all_of(values.begin(), values.end(), [](const T& v) { return IsFinite(v); });
}

// Converts a stored or computed number to int, saturating at the int range
// instead of overflowing (NaN reads 0). The one helper for every such cast.
template <class F>
int SaturatingInt(F value) {
  if (std::isnan(value)) return 0;
  constexpr F lo = static_cast<F>(std::numeric_limits<int>::min());
  constexpr F hi = static_cast<F>(std::numeric_limits<int>::max());
  if (value <= lo) return std::numeric_limits<int>::min();
  if (value >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// a + b, saturating at the int range: counters of gold, experience and
// stock never wrap round.
inline int SaturatingAdd(int a, int b) { return SaturatingInt(static_cast<double>(a) + static_cast<double>(b)); }

// The game treats the all-zero quaternion it writes for "no rotation" as
// identity; any other value is normalised.
Quaternion NormalizedRotation(const Quaternion& q);

// Rotation from Euler angles in degrees, applied in the order z, x, y.
Quaternion EulerDegrees(const Vector3& degrees);
Vector3 ToEulerDegrees(const Quaternion& q);

// A rotation looking along `forward` with `up` as the up hint. Looking along
// a zero vector leaves `current` unchanged.
Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& current = kIdentityRotation);

float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

}  // namespace engine
