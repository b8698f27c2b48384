#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"

namespace engine {

// Runs the tweens, once per frame with the animation step (before
// LateUpdate, so late logic sees this frame's values).
class TweenSystem final : public EngineSystem {
public:
  using Apply = std::function<void(const Vector3&)>;
  using Capture = std::function<Vector3()>;

  void OnAnimate(float dt) override;

  // `capture` (optional) reads the start value when the tween starts.
  Tween Start(GameObject& owner, const Vector3& from, const Vector3& to, float duration, Apply apply,
              Capture capture = nullptr);
  std::size_t activeCount() const { return active_; }

private:
  friend class Tween;
  struct State {
    std::uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    Ref<GameObject> owner;
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    int loops = 1;
    int played = 0;  // loops finished
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Apply apply;
    Capture capture;
    std::function<void()> onComplete;
    std::uint64_t bornInPass = 0;  // started by a callback of that pass
  };
  State* Find(const Tween& tween);
  void Advance(std::uint32_t index, float dt);
  void Finish(std::uint32_t index, bool complete);
  Vector3 ValueAt(const State& state) const;

  // A deque keeps states in place while callbacks start new tweens; slots
  // of tweens that ended are reused only after the pass that ended them.
  std::deque<State> states_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> ended_;
  std::size_t active_ = 0;
  std::uint64_t pass_ = 0;
  bool advancing_ = false;
};

}  // namespace engine
