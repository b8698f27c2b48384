/*
 * Plays a controller's layered state machines on a humanoid skeleton. Step drives a frame: each
 * layer picks a transition, advances its states and blends their clips into an offset per bone,
 * upper layers over the base. ApplyPose then puts the offsets on the rest pose captured by Rebind.
 * Clip curves are written back to the parameters, and movement callbacks and animation events run
 * last, because they may destroy the animator. Parameters of all types are kept as floats in one
 * array, which setters fill and transitions, blend trees and curves share.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/QuaternionMath.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The critically damped spring every damped parameter follows; it never
// overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite for tiny smoothing times.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the result has passed the target from either side, and also when the value already
  // stood on it. Snapping and dropping the velocity keeps the spring from swinging back.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// Whether the clip passes `at` (normalized) between two state times.
bool Crosses(const AnimationClip& clip, float at, float from, float to) {
  // The interval excludes `from` and includes `to`, so consecutive steps report an event on their
  // shared border once.
  if (!clip.loop) return from < at && at <= to;
  // Counts whole loops past the event. For an event at 0.25 and a step from 1.2 to 1.3, the floors
  // are 0 and 1, so it was passed. A step spanning several loops still reports it once.
  return std::floor(to - at) > std::floor(from - at);
}

// std::lround for a parameter's value, without the library call that every
// whole-number condition paid each frame (thresholds are rounded at load).
// Below 2^62 the float's fraction splits off exactly; beyond, or for NaN,
// the library answers as before.
long RoundHalfAwayFromZero(float v) {
  if (!(std::fabs(v) < 0x1p62f)) return std::lround(v);
  const long whole = static_cast<long>(v);
  const float fraction = v - static_cast<float>(whole);
  // The cast cut toward zero, so the remainder has the sign of v: 2.5 leaves 0.5 and gives 3, -2.5
  // leaves -0.5 and gives -3.
  if (fraction >= 0.5f) return whole + 1;
  if (fraction <= -0.5f) return whole - 1;
  return whole;
}

// Bit for bit, so that a product with the rest pose computed once stands in
// for the one computed each frame.
bool IsIdentity(const Quaternion& q) { return std::memcmp(&q, &kIdentityRotation, sizeof q) == 0; }

// Whether a transition may start from a state at normalized `time`; a free
// function, so that the per-frame loop over every transition inlines it.
bool ConditionsHold(const AnimatorTransition& t, float time, const std::vector<float>& values) {
  // State time is not wrapped for loops, so an exit time of 1.5 waits for one and a half passes.
  if (t.hasExitTime && time < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = RoundHalfAwayFromZero(v) == c.wholeThreshold;
        break;
      case ConditionMode::NotEqual:
        ok = RoundHalfAwayFromZero(v) != c.wholeThreshold;
        break;
    }
    if (!ok) return false;
  }
  // Reached with an empty condition list too, so a transition with only an exit time starts as
  // soon as that has passed.
  return true;
}

Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  // q and -q are the same turn; flipping one into the other's hemisphere makes the blend take the
  // short way round.
  if (Dot(a, b) < 0.0f) b = -b;
  return Normalized(a * (1.0f - t) + b * t);
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
  v("controller", controller);
  v("applyRootMotion", applyRootMotion);
  v("speed", speed);
}

void Animator::Awake() {
  if (!controller.empty()) SetController(controller);
  // Bones are bound even when no controller is named, so GetBoneTransform works without one.
  Rebind();
}

void Animator::OnEnable() {
  if (!registered_) Runtime::Current().System<AnimatorSystem>().Add(*this);
}

void Animator::SetController(std::string_view path) {
  // `path` may view `controller` itself (Awake passes it), so it is copied
  // before the field is overwritten.
  std::string owned(path);
  controller_ = Runtime::Current().System<AnimatorSystem>().Controller(owned);
  controller = std::move(owned);
  ResetPlayback();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> loaded) {
  // The path is read before the pointer is moved away on the next line. A null controller clears
  // the name and leaves the animator idle.
  controller = loaded ? loaded->path : std::string();
  controller_ = std::move(loaded);
  ResetPlayback();
}

// Sizes the per-parameter, per-curve and per-layer arrays to the controller, so its indices can be
// used on them unchecked. It must run whenever controller_ changes. Without a controller there are
// no layers, and layer queries return their defaults.
void Animator::ResetPlayback() {
  values_.clear();
  dampVelocity_.clear();
  playback_.clear();
  curveSums_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  dampVelocity_.assign(values_.size(), 0.0f);
  curveSums_.assign(controller_->curveParameters.size(), 0.0f);
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerPlayback p;
    p.state = layer.defaultState;
    p.weight = layer.weight;
    playback_.push_back(p);
  }
  // Reserved up front so that ordinary frames collect leaves and events without allocating.
  leaves_.reserve(16);
  pendingEvents_.reserve(8);
}

void Animator::Rebind() {
  for (auto& bone : bones_) bone.Reset();
  // Forces BoneTransforms to look the bones up again even if no object has died since.
  boneTransformsDeathCount_ = kBoneTransformsStale;
  std::function<void(Transform&)> visit = [&](Transform& t) {
    for (Transform* child : t.children()) {
      if (const auto bone = HumanBoneFromName(child->gameObject().name())) {
        const int b = static_cast<int>(*bone);
        // With duplicate names the first object met in depth-first order is the bone. The children
        // of a later one are still searched.
        if (!bones_[b]) {
          bones_[b] = &child->gameObject();
          // Whatever pose the bones hold now becomes the rest pose that clip offsets are added to,
          // so bind while the skeleton stands at rest.
          restRotation_[b] = child->localRotation();
          restTimesIdentity_[b] = Product(restRotation_[b], kIdentityRotation);
          restPosition_[b] = child->localPosition();
        }
      }
      visit(*child);
    }
  };
  visit(transform());
}

// ---- parameters --------------------------------------------------------------

int Animator::Parameter(std::string_view name) const {
  if (controller_) {
    const int index = controller_->ParameterIndex(name);
    if (index >= 0) return index;
  }
  // Each unknown name is reported once per animator; without the list a lookup made every frame
  // would flood the log.
  if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) == reportedUnknown_.end()) {
    reportedUnknown_.emplace_back(name);
    Log::Warning("Animator on '" + gameObject().Path() + "': parameter '" + std::string(name) + "' does not exist");
  }
  return -1;
}

bool Animator::HasParameter(std::string_view name) const {
  // Asks the controller directly, so testing for a parameter does not log a warning as Parameter
  // would.
  return controller_ != nullptr && controller_->ParameterIndex(name) >= 0;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name);
  return i >= 0 ? values_[i] : 0.0f;
}

int Animator::Parameter(AnimatorParameterId& id) const {
  // An index is only good for the controller it was looked up in. Comparing serials lets one id
  // serve animators with different controllers, at the price of a new lookup at each change.
  if (controller_ != nullptr && id.controllerSerial_ == controller_->serial() && id.index_ >= 0) return id.index_;
  // Unknown names take the by-name path each time, which reports them once
  // per animator.
  const int index = Parameter(id.name_);
  if (controller_ != nullptr) {
    id.controllerSerial_ = controller_->serial();
    id.index_ = index;
  }
  return index;
}

void Animator::StoreValue(int i, float value) {
  if (i < 0 || RefuseNonFinite(gameObject(), "animator parameter value", value)) return;
  values_[i] = value;
  // A direct set also stops the spring, so a later damped set starts from rest and not with the
  // old speed.
  dampVelocity_[i] = 0.0f;
}

void Animator::DampValue(int i, float value, float dampTime, float deltaTime) {
  if (i < 0 || RefuseNonFinite(gameObject(), "animator parameter value", value, dampTime, deltaTime)) return;
  // Without a damp time the value jumps to the target. With one, a frame of zero or negative
  // length leaves value and velocity alone.
  if (dampTime <= 0.0f) {
    values_[i] = value;
    dampVelocity_[i] = 0.0f;
  } else if (deltaTime > 0.0f) {
    values_[i] = SmoothDamp(values_[i], value, dampVelocity_[i], dampTime, deltaTime);
  }
}

void Animator::SetFloat(std::string_view name, float value) { StoreValue(Parameter(name), value); }

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  DampValue(Parameter(name), value, dampTime, deltaTime);
}

void Animator::SetFloat(AnimatorParameterId& id, float value) { StoreValue(Parameter(id), value); }

void Animator::SetFloat(AnimatorParameterId& id, float value, float dampTime, float deltaTime) {
  DampValue(Parameter(id), value, dampTime, deltaTime);
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }

void Animator::SetBool(AnimatorParameterId& id, bool value) { SetFloat(id, value ? 1.0f : 0.0f); }

int Animator::GetInteger(std::string_view name) const { return SaturatingInt(GetFloat(name)); }

// Integers share the float storage, which holds them exactly only up to 2^24 in size: 16777217
// reads back as 16777216.
void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

// The trigger stays set until a transition that tests it starts or ResetTrigger clears it, so it
// can wait over many frames.
void Animator::SetTrigger(std::string_view name) { SetFloat(name, 1.0f); }

void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0.0f); }

// ---- layers and states ---------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(playback_.size()); }

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? playback_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is refused because AdvanceLayer always plays the base layer at full weight.
  if (layer > 0 && layer < layerCount()) playback_[layer].weight = Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const LayerPlayback& p = playback_[layer];
  // Points into the controller, so it must not be kept past a change of controller.
  info.state = &controller_->layers[layer].states[p.state];
  info.normalizedTime = p.time;
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || playback_[layer].next < 0) return info;
  const LayerPlayback& p = playback_[layer];
  info.state = &controller_->layers[layer].states[p.next];
  info.normalizedTime = p.nextTime;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && playback_[layer].next >= 0;
}

bool Animator::IsPlayingClip(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  const LayerPlayback& p = playback_[layer];
  const auto& states = controller_->layers[layer].states;
  // During a fade either side counts, so a layer fading out to an empty state still reports as
  // playing.
  return !states[p.state].motion.empty() || (p.next >= 0 && !states[p.next].motion.empty());
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) return;
  const int index = controller_->layers[layer].StateIndex(state);
  if (index < 0) {
    Log::Warning("Animator on '" + gameObject().Path() + "': no state '" + std::string(state) + "'");
    return;
  }
  LayerPlayback& p = playback_[layer];
  p.state = index;
  p.time = normalizedTime;
  // Lets an event placed exactly at normalizedTime fire on the next step.
  p.entered = true;
  // Drops any fade in progress: the named state takes over at once and in full.
  p.next = -1;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int b = static_cast<int>(bone);
  if (b < 0 || b >= kHumanBoneCount) return nullptr;
  GameObject* go = bones_[b].Get();
  return go ? &go->transform() : nullptr;
}

Animator::NamedEvent& Animator::EventFor(std::string_view function) {
  for (auto& named : eventHandlers_) {
    if (named->function == function) return *named;
  }
  // Held by pointer so that the reference returned stays valid when a handler causes more entries
  // to be added.
  eventHandlers_.push_back(std::make_unique<NamedEvent>());
  eventHandlers_.back()->function = std::string(function);
  return *eventHandlers_.back();
}

Subscription Animator::AddEventHandler(std::string_view function, std::function<void()> handler) {
  return EventFor(function).event.Subscribe(std::move(handler));
}

// ---- the animation step ---------------------------------------------------------

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  // Only triggers are spent; bools and numbers keep their value. As layers advance in order and
  // share the values, a trigger spent by one layer is already clear for the layers after it.
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0.0f;
  }
}

void Animator::StartTransition(LayerPlayback& p, const AnimatorTransition& t) {
  if (p.next >= 0) {
    // Interrupted: the incoming state becomes the one faded out.
    p.state = p.next;
    p.time = p.nextTime;
    p.entered = p.enteredNext;
  }
  // A transition without duration is a cut, so no fade is set up and nothing is ever divided by
  // zero.
  if (t.duration <= 0.0f) {
    p.state = t.to;
    p.time = 0.0f;
    p.entered = true;
    p.next = -1;
    return;
  }
  p.next = t.to;
  p.nextTime = 0.0f;
  p.enteredNext = true;
  p.fadeElapsed = 0.0f;
  p.fadeDuration = t.duration;
}

void Animator::UpdateTransitions(const AnimatorLayer& layer, LayerPlayback& p) {
  // While a fade runs only any-state transitions (from < 0) may interrupt it. List order is
  // priority, and at most one transition starts per layer and step.
  const bool fading = p.next >= 0;
  const int playing = fading ? p.next : p.state;  // what an any-state transition would restart
  for (const AnimatorTransition& t : layer.transitions) {
    if (t.from < 0) {
      if (t.to == playing && !t.canTransitionToSelf) continue;
    } else if (fading || t.from != p.state) {
      continue;
    }
    // The time is that of the outgoing state, also when an any-state transition is tested in the
    // middle of a fade.
    if (!ConditionsHold(t, p.time, values_)) continue;
    ConsumeTriggers(t);
    StartTransition(p, t);
    return;
  }
}

void Animator::CollectLeaves(const AnimatorMotion& motion, float weight) {
  if (weight <= 0.0f) return;
  if (motion.clip >= 0) {
    leaves_.push_back({motion.clip, weight});
    return;
  }
  const float v = values_[motion.parameter];
  const auto& c = motion.children;
  // Outside the thresholds the nearest end plays alone. These two returns also guarantee that the
  // search below stops before the last child. Children must be sorted by threshold and not empty.
  if (v <= c.front().threshold) return CollectLeaves(c.front().motion, weight);
  if (v >= c.back().threshold) return CollectLeaves(c.back().motion, weight);
  std::size_t i = 0;
  while (c[i + 1].threshold < v) ++i;
  const float span = c[i + 1].threshold - c[i].threshold;
  // For thresholds 0, 2 and 6 and a value of 3, the span is 4 and b is 0.25, so the children at 2
  // and 6 get 0.75 and 0.25 of the weight. The shares always add up to the weight passed in.
  const float b = span > 0.0f ? (v - c[i].threshold) / span : 1.0f;
  CollectLeaves(c[i].motion, weight * (1.0f - b));
  CollectLeaves(c[i + 1].motion, weight * b);
}

void Animator::PlayState(const AnimatorState& state, float& time, bool& entered, float dt, float stateWeight, bool base,
                         float layerWeight) {
  leaves_.clear();
  if (!state.motion.empty()) CollectLeaves(state.motion, 1.0f);
  float length = 0.0f;
  // All leaves share one normalized time, so the cycle lasts their weighted mean: 0.75 of a 1 s
  // clip and 0.25 of a 0.6 s clip make 0.9 s. Clips of different length thus stay in step while
  // blended.
  for (const Leaf& leaf : leaves_) length += leaf.weight * controller_->clips[leaf.clip].length;
  const float advance = length > 0.0f ? dt * state.speed / length : 0.0f;
  // Crosses leaves out the start of the interval, so a freshly entered state starts a hair earlier
  // to catch an event at its very first moment.
  const float from = entered ? time - 1e-6f : time;
  entered = false;
  time += advance;
  const Leaf* strongest = nullptr;
  for (const Leaf& leaf : leaves_) {
    const AnimationClip& clip = controller_->clips[leaf.clip];
    const float w = stateWeight * leaf.weight;
    const float phase = clip.Phase(time);
    if (w > 0.0f) clip.Sample(phase, w, layerPose_);
    // advance * length turns normalized time back into seconds of this clip. Only the base layer
    // moves the character.
    if (base) localRootDelta_ += clip.rootVelocity * (advance * clip.length * w);
    for (std::size_t k = 0; k < controller_->curveParameters.size(); ++k) {
      float value = 0.0f;
      if (clip.CurveValue(controller_->parameters[controller_->curveParameters[k]].name, phase, value)) {
        // Curves add up over leaves, both sides of a fade and all layers, each scaled by its
        // share.
        curveSums_[k] += value * w * layerWeight;
      }
    }
    // Only the heaviest leaf fires events, so a walk blended with a run gives one set of
    // footsteps. On a tie the earlier leaf wins.
    if (strongest == nullptr || leaf.weight > strongest->weight) strongest = &leaf;
  }
  if (strongest != nullptr && advance > 0.0f) {
    const AnimationClip& clip = controller_->clips[strongest->clip];
    for (const AnimationEvent& e : clip.events) {
      if (Crosses(clip, e.at, from, time)) pendingEvents_.push_back(&e.function);
    }
  }
}

void Animator::AdvanceLayer(int index, float dt) {
  const AnimatorLayer& layer = controller_->layers[index];
  LayerPlayback& p = playback_[index];
  UpdateTransitions(layer, p);
  const bool base = index == 0;
  const float layerWeight = base ? 1.0f : p.weight;
  float fade = 0.0f;
  if (p.next >= 0) {
    p.fadeElapsed += dt;
    // The step that starts a fade already counts: with a duration of 0.25 s and a step of 0.05 s
    // the new state begins at 0.2.
    fade = p.fadeDuration > 0.0f ? std::min(1.0f, p.fadeElapsed / p.fadeDuration) : 1.0f;
  }
  // An upper layer whose states play nothing leaves the pose as it is; most
  // characters spend most frames with empty weapon and attack layers.
  const bool silent = layer.states[p.state].motion.empty() && (p.next < 0 || layer.states[p.next].motion.empty());
  // The base layer may not leave early, because it must overwrite last frame's pose. An empty
  // state has length 0 and its time would not advance anyway, so only the fade needs finishing.
  if (silent && !base) {
    FinishFade(p, fade);
    return;
  }
  layerPose_.Clear();
  // The two sides of a fade are weighted 1 - fade and fade, so together they fill the pose to a
  // total of 1.
  PlayState(layer.states[p.state], p.time, p.entered, dt, 1.0f - fade, base, layerWeight);
  if (p.next >= 0) PlayState(layer.states[p.next], p.nextTime, p.enteredNext, dt, fade, base, layerWeight);

  for (int b = 0; b < kHumanBoneCount; ++b) {
    if (base) {
      // A bone no clip played rests; the sum would come to the same.
      finalRotation_[b] = layerPose_.rotationWeight[b] == 0.0f ? kIdentityRotation : layerPose_.Rotation(b, 1.0f);
      finalPosition_[b] = layerPose_.Position(b, 1.0f);
      continue;
    }
    // An empty mask means that the layer covers the whole body.
    if (!layer.mask.empty() && !layer.mask[b]) continue;
    const float rw = layerPose_.rotationWeight[b];
    if (rw > 0.0f) {
      // The clip weight decides how far the layer covers what lies below. Fading in from an empty
      // state at 0.3 on a layer of weight 0.5, the bone goes 0.15 of the way. The sum is
      // normalized first so that the weight is not applied twice.
      finalRotation_[b] =
          Nlerp(finalRotation_[b], Normalized(layerPose_.rotationSum[b]), std::min(rw, 1.0f) * layerWeight);
    }
    const float pw = layerPose_.positionWeight[b];
    if (pw > 0.0f) {
      finalPosition_[b] = glm::mix(finalPosition_[b], layerPose_.positionSum[b] / pw, std::min(pw, 1.0f) * layerWeight);
    }
  }
  FinishFade(p, fade);
}

void Animator::FinishFade(LayerPlayback& p, float fade) {
  // A fade below 1 goes on next frame; at 1 the incoming state becomes the current one and keeps
  // its time.
  if (p.next < 0 || fade < 1.0f) return;
  p.state = p.next;
  p.time = p.nextTime;
  p.entered = p.enteredNext;
  p.next = -1;
}

const std::array<Transform*, kHumanBoneCount>& Animator::BoneTransforms() {
  // A bound bone can only turn null by an object's death, so the cached pointers hold while the
  // death count stands still. This saves a checked lookup per bone and frame.
  if (boneTransformsDeathCount_ != GameObject::deathCount()) {
    for (int b = 0; b < kHumanBoneCount; ++b) {
      GameObject* go = bones_[b].Get();
      boneTransforms_[b] = go ? &go->transform() : nullptr;
    }
    boneTransformsDeathCount_ = GameObject::deathCount();
  }
  return boneTransforms_;
}

void Animator::ApplyPose() {
  // Every write marks the bone's whole subtree moved: skip the ones that
  // change nothing (held keys, bones no clip moves).
  for (int b = 0; b < kHumanBoneCount; ++b) {
    Transform* t = boneTransforms_[b];
    if (t == nullptr) continue;
    // Offsets apply in the bone's own frame, after the rest rotation. The stored product serves
    // the many bones that no clip turns.
    const Quaternion rotation =
        IsIdentity(finalRotation_[b]) ? restTimesIdentity_[b] : Product(restRotation_[b], finalRotation_[b]);
    const Vector3 position = restPosition_[b] + finalPosition_[b];
    const bool turns = t->localRotation() != rotation;
    const bool moves = t->localPosition() != position;
    // One combined write marks the subtree moved once instead of twice.
    if (turns && moves) {
      t->SetLocalPositionAndRotation(position, rotation);
    } else if (turns) {
      t->SetLocalRotation(rotation);
    } else if (moves) {
      t->SetLocalPosition(position);
    }
  }
}

void Animator::Step(float dt) {
  if (!controller_ || dt < 0.0f) return;
  // A negative speed counts as zero, so the animation holds still and does not run backwards.
  // Transitions are still tested and the pose still applied.
  const float scaled = dt * std::max(0.0f, speed);
  // The bones and the components of a crowd are spread over the heap: ask
  // for them now, so the memory is on its way while the layers are blended.
  // Nothing runs between here and ApplyPose that could destroy a bone.
  for (Transform* bone : BoneTransforms()) {
    if (bone != nullptr) __builtin_prefetch(&bone->localRotation(), 1);
  }
  for (const auto& c : gameObject().components()) __builtin_prefetch(c.get());
  localRootDelta_ = Vector3(0.0f);
  std::fill(curveSums_.begin(), curveSums_.end(), 0.0f);
  pendingEvents_.clear();
  for (int i = 0; i < layerCount(); ++i) AdvanceLayer(i, scaled);
  ApplyPose();
  // Written after all layers, so transitions see curve values one step later. A curve-driven
  // parameter is overwritten every step and falls to 0 when no playing clip has its curve.
  for (std::size_t k = 0; k < curveSums_.size(); ++k) values_[controller_->curveParameters[k]] = curveSums_[k];
  // Turned from the character's frame into the world's and only stored; Step itself does not move
  // the character.
  deltaPosition_ = transform().rotation() * localRootDelta_;
  deltaRotation_ = kIdentityRotation;

  // Callbacks may destroy anything, this animator included: re-check after
  // each. A callback that swaps the controller must not pull the pending
  // event names from under FireEvents.
  const Ref<Animator> self(this);
  const std::shared_ptr<const AnimatorController> keep = controller_;
  GameObject& owner = gameObject();
  // Goes by index and rereads the size each time, because a callback may add or remove components
  // and invalidate iterators.
  for (std::size_t i = 0; i < owner.components().size(); ++i) {
    Component* c = owner.components()[i].get();
    if (c == this || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    Runtime::Guarded(c, "OnAnimatorMove", [c] { c->OnAnimatorMove(); });
    if (!self) return;
  }
  FireEvents();
}

void Animator::FireEvents() {
  const Ref<Animator> self(this);
  // The count is fixed at the start, and the current size is checked as well in case a handler
  // causes the list to shrink.
  const std::size_t count = pendingEvents_.size();
  for (std::size_t i = 0; i < count && i < pendingEvents_.size(); ++i) {
    const std::string& function = *pendingEvents_[i];
    NamedEvent& target = EventFor(function);
    if (target.event.HandlerCount() == 0) {
      if (!target.reportedUnheard) {
        // Remembered per function, so an event that recurs on each loop warns only once.
        target.reportedUnheard = true;
        Log::Warning("Animator on '" + gameObject().Path() + "': no handler for animation event '" + function + "'");
      }
      continue;
    }
    target.event.Raise();
    if (!self) return;
  }
}

}  // namespace engine
