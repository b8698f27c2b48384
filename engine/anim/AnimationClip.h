#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimPose.h"
#include "engine/core/Math.h"

namespace engine {

// Keys over the clip's normalized time [0, 1], linearly interpolated and
// held flat before the first and after the last key.
template <class T>
struct KeyTrack {
  std::vector<float> times;
  std::vector<T> values;
  bool empty() const { return times.empty(); }
};

// A named function the clip calls when its time passes `at` (normalized).
struct AnimationEvent {
  float at = 0.0f;
  std::string function;
};

// A clip drives the animator parameter of the same name while it plays.
struct AnimationCurve {
  std::string parameter;
  KeyTrack<float> keys;
};

// One procedural clip: offsets of humanoid bones from their rest pose, the
// root motion it produces, its events and parameter curves.
class AnimationClip {
public:
  struct BoneTrack {
    int bone = 0;
    KeyTrack<Quaternion> rotation;
    KeyTrack<Vector3> position;
  };

  std::string name;
  float length = 1.0f;  // seconds at playback speed 1
  bool loop = true;
  // Root motion in the character's local frame, metres per second of clip time.
  Vector3 rootVelocity{0.0f};
  std::vector<BoneTrack> tracks;
  std::vector<AnimationEvent> events;
  std::vector<AnimationCurve> curves;

  // The clip's phase [0, 1] for a state's normalized time (loops wrap,
  // others hold their last frame).
  float Phase(float normalizedTime) const;
  void Sample(float phase, float weight, AnimPose& pose) const;
  // The value of the curve for `parameter`, or false when the clip has none.
  bool CurveValue(const std::string& parameter, float phase, float& value) const;
};

float SampleTrack(const KeyTrack<float>& track, float t);
Vector3 SampleTrack(const KeyTrack<Vector3>& track, float t);
Quaternion SampleTrack(const KeyTrack<Quaternion>& track, float t);

}  // namespace engine
