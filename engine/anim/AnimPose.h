#pragma once

#include <array>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/QuaternionMath.h"
#include "engine/core/Math.h"

namespace engine {

// A weighted sum of bone offsets from the rest pose, gathered from every clip
// that plays in one layer. Bones a clip does not key get no weight, so an
// upper-body layer leaves the legs to the layers below it.
struct AnimPose {
  std::array<Quaternion, kHumanBoneCount> rotationSum;
  std::array<Vector3, kHumanBoneCount> positionSum;
  std::array<float, kHumanBoneCount> rotationWeight;
  std::array<float, kHumanBoneCount> positionWeight;

  AnimPose() { Clear(); }
  void Clear() {
    rotationSum.fill(Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    positionSum.fill(Vector3(0.0f));
    rotationWeight.fill(0.0f);
    positionWeight.fill(0.0f);
  }
  void AddRotation(int bone, Quaternion q, float weight) {
    // Quaternions q and -q are the same turn; summing across the hemisphere
    // boundary would cancel them out. The first turn a bone gets meets a
    // zero sum, whose dot product is never negative.
    if (rotationWeight[bone] > 0.0f && Dot(rotationSum[bone], q) < 0.0f) q = -q;
    rotationSum[bone] += q * weight;
    rotationWeight[bone] += weight;
  }
  void AddPosition(int bone, const Vector3& p, float weight) {
    positionSum[bone] += p * weight;
    positionWeight[bone] += weight;
  }
  // The offset of a bone with the untouched share of `total` weight held at
  // rest. Inlined: the base layer asks it for every bone every frame.
  [[gnu::always_inline]] Quaternion Rotation(int bone, float total) const {
    Quaternion sum = rotationSum[bone];
    const float rest = total - rotationWeight[bone];
    // The side of the rest turn nearer the sum: for a finite sum the sign of
    // its dot product with the identity is the sign of w.
    if (rest > 0.0f) sum += (sum.w < 0.0f ? -kIdentityRotation : kIdentityRotation) * rest;
    const float len = std::sqrt(Dot(sum, sum));
    return len > 1e-6f ? sum / len : kIdentityRotation;
  }
  Vector3 Position(int bone, float total) const { return total > 0.0f ? positionSum[bone] / total : Vector3(0.0f); }
};

}  // namespace engine
