/*
 * Builds and takes apart rotations, and offers small scalar helpers. Degenerate input, such as a
 * zero-length direction or an empty range, gets a fixed answer instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quaternion NormalizedRotation(const Quaternion& q) {
  const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Compares the squared length, so the limit is a length of about 1e-6.
  if (len2 < 1e-12f) return kIdentityRotation;
  return q * (1.0f / std::sqrt(len2));
}

Quaternion EulerDegrees(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
  // Inverse of EulerDegrees (y * x * z order).
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the sine just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With the pitch near 90 degrees either way, y and z turn about the same axis, so z stays 0
    // and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  Vector3 deg = glm::degrees(Vector3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  }
  return deg;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& current) {
  const float len = glm::length(forward);
  // Written as a negation so that a NaN length is caught too.
  if (!(len > 1e-6f) || !IsFinite(forward)) return current;
  const Vector3 f = forward / len;
  Vector3 u = glm::length(up) > 1e-6f ? glm::normalize(up) : Vector3(0, 1, 0);
  // An up hint parallel to the view makes the cross product below vanish, so another axis stands
  // in.
  if (std::abs(glm::dot(f, u)) > 0.9999f) {
    u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  }
  const Vector3 right = glm::normalize(glm::cross(u, f));
  const Vector3 trueUp = glm::cross(f, right);
  glm::mat3 m;
  m[0] = right;
  m[1] = trueUp;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Lands on the target without overshoot: from 9 towards 10 by 3 gives 10.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

}  // namespace engine
