#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

// What a state plays: one clip, or a 1D blend of child motions by a float
// parameter (children nest, so "Forward" × "Turn" is a blend of blends).
struct AnimatorBlendChild;
struct AnimatorMotion {
  int clip = -1;                             // leaf when >= 0
  int parameter = -1;                        // blend parameter for inner nodes
  std::vector<AnimatorBlendChild> children;  // sorted by threshold
  bool empty() const { return clip < 0 && children.empty(); }
};
struct AnimatorBlendChild {
  float threshold = 0.0f;
  AnimatorMotion motion;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  long wholeThreshold = 0;  // the threshold rounded as Equals and NotEqual compare it, set with it at load
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.1f;  // seconds of cross-fade
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AnimatorMotion motion;  // empty: the layer plays nothing in this state
  float speed = 1.0f;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in priority order
  // Bones this layer may move; all when none are listed.
  std::vector<bool> mask;
  int StateIndex(std::string_view stateName) const;
};

// A controller as read from content/anim: its parameters, its clips and its
// layers (the first is the base layer). Shared by every animator using it.
class AnimatorController {
public:
  AnimatorController();
  // Callers key what they resolved in a controller on its serial: a copy
  // would carry the serial over to parameters that may then change.
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  std::string path;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;
  // Parameters that some clip drives through a curve.
  std::vector<int> curveParameters;

  int ParameterIndex(std::string_view name) const;
  int ClipIndex(std::string_view name) const;
  // Unique in the process, never reused: unlike the address, it cannot
  // name a newer controller that happens to live where a freed one did.
  std::uint64_t serial() const { return serial_; }

  // Reads a controller resource (and the clip libraries it names). Null,
  // with an error line naming the resource and the fault, when it cannot be read.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // The same from JSON text; `path` only names the source in error lines.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view path, std::string_view json);

private:
  std::uint64_t serial_;
};

}  // namespace engine
