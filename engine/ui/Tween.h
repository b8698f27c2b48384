#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/Ease.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;

enum class LoopType { Restart, PingPong };

// A handle to a running tween. Tweens belong to an object and end when it
// is destroyed; a handle whose tween has ended does nothing. Settings are
// chained right after creation:
//
//   TweenValue(go, 1.0f, 0.0f, 4.0f, [this](float v) { scroll->SetVerticalNormalizedPosition(v); })
//       .SetDelay(0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetUnscaledTime(true);
class Tween {
public:
  Tween() = default;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` plays in all (-1 without end); ping-pong runs every second
  // play backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on frame time, untouched by the time scale (pause screens).
  Tween& SetUnscaledTime(bool unscaled = true);
  Tween& OnComplete(std::function<void()> done);

  // Stops it where it is; with `complete` it first jumps to its end value
  // and runs its completion.
  void Kill(bool complete = false);
  bool IsActive() const;

private:
  friend class TweenSystem;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  // Applies a setting to the tween's state while it runs.
  template <class F>
  Tween& Edit(F&& change);
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A float from `from` to `to`, each step handed to `apply`.
Tween TweenValue(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply);
// The transform's world position to `to`, from where it is when the tween
// starts (after its delay).
Tween TweenPosition(Transform& transform, const Vector3& to, float duration);
// A widget's anchored position to `to`, from where it is when it starts.
Tween TweenAnchoredPosition(RectTransform& rect, const Vector2& to, float duration);

}  // namespace engine
