/*
 * Keeps tweens in slots of a deque and hands out handles made of a slot index and a generation.
 * Start fills a slot, OnAnimate moves the live ones forward once per pass, and Finish marks a slot
 * dead. A dead slot waits in ended_ until the pass is over, since its callback may still be
 * running, and only then returns to free_ for reuse.
 */
#include "engine/ui/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

Tween TweenSystem::Start(GameObject& owner, const Vector3& from, const Vector3& to, float duration, Apply apply,
                         Capture capture) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(states_.size());
    states_.emplace_back();
  }
  State& s = states_[index];
  // The generation outlives the wipe: back at 1, an old handle to this slot could match the new
  // tween.
  const std::uint32_t generation = s.generation;
  s = State{};
  s.generation = generation;
  s.alive = true;
  s.owner = &owner;
  s.from = from;
  s.to = to;
  s.duration = duration > 0.0f ? duration : 0.0f;
  s.apply = std::move(apply);
  s.capture = std::move(capture);
  // A reused slot may lie ahead of the loop in OnAnimate, so the mark makes Advance skip it for
  // this pass. Zero means started outside a pass.
  s.bornInPass = advancing_ ? pass_ : 0;
  ++active_;
  return Tween(index, generation);
}

TweenSystem::State* TweenSystem::Find(const Tween& tween) {
  if (tween.index_ >= states_.size()) return nullptr;
  State& s = states_[tween.index_];
  return s.alive && s.generation == tween.generation_ ? &s : nullptr;
}

void TweenSystem::OnAnimate(float dt) {
  ++pass_;
  advancing_ = true;
  const std::size_t count = states_.size();
  for (std::size_t i = 0; i < count; ++i) Advance(static_cast<std::uint32_t>(i), dt);
  advancing_ = false;
  for (std::uint32_t index : ended_) {
    State& s = states_[index];
    s.apply = nullptr;
    s.capture = nullptr;
    s.owner.Reset();
    free_.push_back(index);
  }
  ended_.clear();
}

Vector3 TweenSystem::ValueAt(const State& s) const {
  const float t = s.duration > 0.0f ? s.elapsed / s.duration : 1.0f;
  const float p = Evaluate(s.ease, t);
  const bool forward = s.loopType == LoopType::Restart || s.played % 2 == 0;
  return forward ? s.from + (s.to - s.from) * p : s.to + (s.from - s.to) * p;
}

void TweenSystem::Advance(std::uint32_t index, float dt) {
  State& s = states_[index];
  if (!s.alive || (s.bornInPass != 0 && s.bornInPass == pass_)) return;
  if (!s.owner) {
    Finish(index, false);
    return;
  }
  float step = s.unscaled ? Time::unscaledDeltaTime() : dt;
  if (s.delay > 0.0f) {
    s.delay -= step;
    if (s.delay > 0.0f) return;
    // Time left over after the delay goes into the animation: a delay of 0.1 and a step of 0.25
    // leave 0.15.
    step = -s.delay;
    s.delay = 0.0f;
  }
  if (!s.started) {
    s.started = true;
    if (s.capture) s.from = s.capture();
  }
  s.elapsed += step;
  while (s.elapsed >= s.duration) {
    // With 3 loops of length 1, an elapsed time of 2.5 ends up as played 2 and elapsed 0.5.
    const bool last = s.loops >= 0 && s.played + 1 >= s.loops;
    if (last || s.duration <= 0.0f) {
      if (!last) break;  // an endless tween of no length rests at its end
      s.elapsed = s.duration;
      s.apply(ValueAt(s));
      if (s.alive) Finish(index, true);  // unless apply killed it
      return;
    }
    s.elapsed -= s.duration;
    ++s.played;
  }
  if (s.duration <= 0.0f) s.elapsed = 0.0f;
  s.apply(ValueAt(s));
}

void TweenSystem::Finish(std::uint32_t index, bool complete) {
  State& s = states_[index];
  if (!s.alive) return;
  s.alive = false;
  // From here on Find rejects the handles given out for this tween.
  ++s.generation;
  --active_;
  ended_.push_back(index);
  if (complete && s.onComplete) {
    std::function<void()> done = std::move(s.onComplete);
    s.onComplete = nullptr;
    done();
  }
}

}  // namespace engine
