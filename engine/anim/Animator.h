#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameterId.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorSystem;

// What a layer is playing, as the game asks for it.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;
  float normalizedTime = 0.0f;  // whole part counts the loops
  float length = 0.0f;          // seconds of one cycle at speed 1
  bool IsName(std::string_view name) const { return state != nullptr && state->name == name; }
  bool IsTag(std::string_view tag) const { return state != nullptr && state->tag == tag; }
};

// The animation state machine of a character: parameters, layers of states
// with transitions, procedural clips posing the humanoid bones below it,
// root motion handed to OnAnimatorMove, clip events and parameter curves.
// Stepped by AnimatorSystem in the frame's animation step.
class Animator : public Component {
public:
  // Resource path of the controller (content/anim/...).
  std::string controller;
  bool applyRootMotion = true;
  float speed = 1.0f;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  // Loads another controller and starts every layer in its default state.
  void SetController(std::string_view path);
  void SetController(std::shared_ptr<const AnimatorController> loaded);
  const AnimatorController* runtimeController() const { return controller_.get(); }
  // Finds the bones again and takes their current local pose as rest pose
  // (after a body is built or rebuilt below the animator).
  void Rebind();

  // ---- parameters (an unknown name is reported once and ignored) -------
  bool HasParameter(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves toward `value` with a critically damped spring of `dampTime`
  // seconds, one `deltaTime` step per call.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  int GetInteger(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  // The same by an id that keeps the name's index between calls.
  void SetFloat(AnimatorParameterId& id, float value);
  void SetFloat(AnimatorParameterId& id, float value, float dampTime, float deltaTime);
  void SetBool(AnimatorParameterId& id, bool value);
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // ---- layers and states ---------------------------------------------------
  int layerCount() const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Whether the layer's current (or incoming) state plays a clip.
  bool IsPlayingClip(int layer) const;
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

  // ---- bones, root motion, events --------------------------------------
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  // Root motion of the last animation step, in world space.
  const Vector3& deltaPosition() const { return deltaPosition_; }
  const Quaternion& deltaRotation() const { return deltaRotation_; }
  // Receives the clip events calling `function`; ends with the subscription.
  [[nodiscard]] Subscription AddEventHandler(std::string_view function, std::function<void()> handler);

  // One animation step of `dt` seconds (the system calls it every frame).
  void Step(float dt);

private:
  struct Leaf {
    int clip;
    float weight;
  };
  struct LayerPlayback {
    int state = 0;
    float time = 0.0f;
    bool entered = true;  // events at time 0 still due
    int next = -1;
    float nextTime = 0.0f;
    bool enteredNext = false;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };
  struct NamedEvent {
    std::string function;
    Event<> event;
    bool reportedUnheard = false;
  };

  friend class AnimatorSystem;

  void ResetPlayback();
  int Parameter(std::string_view name) const;
  int Parameter(AnimatorParameterId& id) const;
  void StoreValue(int index, float value);
  void DampValue(int index, float value, float dampTime, float deltaTime);
  void ConsumeTriggers(const AnimatorTransition& t);
  void StartTransition(LayerPlayback& p, const AnimatorTransition& t);
  void UpdateTransitions(const AnimatorLayer& layer, LayerPlayback& p);
  void CollectLeaves(const AnimatorMotion& motion, float weight);
  void AdvanceLayer(int index, float dt);
  // Ends a finished cross-fade: the incoming state becomes the current one.
  static void FinishFade(LayerPlayback& p, float fade);
  // Advances one playing state and adds it to the layer's pose, the due
  // events, the curves and (base layer) the root motion.
  void PlayState(const AnimatorState& state, float& time, bool& entered, float dt, float stateWeight, bool base,
                 float layerWeight);
  // The bones' transforms, found again only after some game object died:
  // resolving sixteen Refs per character each frame reads the object table
  // all over a crowd.
  const std::array<Transform*, kHumanBoneCount>& BoneTransforms();
  void ApplyPose();
  void FireEvents();
  NamedEvent& EventFor(std::string_view function);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  std::vector<float> dampVelocity_;
  mutable std::vector<std::string> reportedUnknown_;
  std::vector<LayerPlayback> playback_;
  std::array<Ref<GameObject>, kHumanBoneCount> bones_;
  std::array<Transform*, kHumanBoneCount> boneTransforms_{};
  std::uint64_t boneTransformsDeathCount_ = kBoneTransformsStale;
  static constexpr std::uint64_t kBoneTransformsStale = ~std::uint64_t{0};
  std::array<Quaternion, kHumanBoneCount> restRotation_;
  std::array<Vector3, kHumanBoneCount> restPosition_;
  // The rest pose as ApplyPose would compute it for a bone no clip moves,
  // to the bit, so those bones skip the product.
  std::array<Quaternion, kHumanBoneCount> restTimesIdentity_{};
  std::array<Quaternion, kHumanBoneCount> finalRotation_;
  std::array<Vector3, kHumanBoneCount> finalPosition_;
  AnimPose layerPose_;
  std::vector<Leaf> leaves_;
  std::vector<float> curveSums_;
  std::vector<const std::string*> pendingEvents_;
  std::vector<std::unique_ptr<NamedEvent>> eventHandlers_;
  Vector3 localRootDelta_{0.0f};
  Vector3 deltaPosition_{0.0f};
  Quaternion deltaRotation_ = kIdentityRotation;
  bool registered_ = false;
};

}  // namespace engine
