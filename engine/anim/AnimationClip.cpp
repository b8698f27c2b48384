#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/anim/QuaternionMath.h"

namespace engine {
namespace {

// Index of the key at or before t and the blend toward the next one.
// Inlined: every bone of every clip asks this each frame.
template <class T>
[[gnu::always_inline]] inline void Locate(const KeyTrack<T>& track, float t, std::size_t& index, float& blend) {
  const std::size_t n = track.times.size();
  if (t <= track.times.front() || n == 1) {
    index = 0;
    blend = 0.0f;
    return;
  }
  if (t >= track.times.back()) {
    index = n - 1;
    blend = 0.0f;
    return;
  }
  // The last key lies beyond t, so the search stops before it.
  std::size_t i = 0;
  while (track.times[i + 1] <= t) ++i;
  const float span = track.times[i + 1] - track.times[i];
  index = i;
  blend = span > 0.0f ? (t - track.times[i]) / span : 0.0f;
}

// The clip samples its bones with this inlined; SampleTrack is the same.
[[gnu::always_inline]] inline Quaternion SampleRotation(const KeyTrack<Quaternion>& track, float t) {
  if (track.empty()) return kIdentityRotation;
  std::size_t i = 0;
  float b = 0.0f;
  Locate(track, t, i, b);
  if (b == 0.0f) return track.values[i];
  // Keys are close together, so a normalised lerp is as good as a slerp.
  Quaternion a = track.values[i];
  Quaternion c = track.values[i + 1];
  if (Dot(a, c) < 0.0f) c = -c;
  return Normalized(a * (1.0f - b) + c * b);
}

}  // namespace

float SampleTrack(const KeyTrack<float>& track, float t) {
  if (track.empty()) return 0.0f;
  std::size_t i = 0;
  float b = 0.0f;
  Locate(track, t, i, b);
  if (b == 0.0f) return track.values[i];
  return track.values[i] + (track.values[i + 1] - track.values[i]) * b;
}

Vector3 SampleTrack(const KeyTrack<Vector3>& track, float t) {
  if (track.empty()) return Vector3(0.0f);
  std::size_t i = 0;
  float b = 0.0f;
  Locate(track, t, i, b);
  if (b == 0.0f) return track.values[i];
  return glm::mix(track.values[i], track.values[i + 1], b);
}

Quaternion SampleTrack(const KeyTrack<Quaternion>& track, float t) { return SampleRotation(track, t); }

float AnimationClip::Phase(float normalizedTime) const {
  if (!loop) return Clamp01(normalizedTime);
  const float phase = normalizedTime - std::floor(normalizedTime);
  return phase < 0.0f ? 0.0f : phase;
}

void AnimationClip::Sample(float phase, float weight, AnimPose& pose) const {
  for (const BoneTrack& track : tracks) {
    if (!track.rotation.empty()) pose.AddRotation(track.bone, SampleRotation(track.rotation, phase), weight);
    if (!track.position.empty()) pose.AddPosition(track.bone, SampleTrack(track.position, phase), weight);
  }
}

bool AnimationClip::CurveValue(const std::string& parameter, float phase, float& value) const {
  for (const AnimationCurve& curve : curves) {
    if (curve.parameter == parameter) {
      value = SampleTrack(curve.keys, phase);
      return true;
    }
  }
  return false;
}

}  // namespace engine
