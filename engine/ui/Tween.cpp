/*
 * Gives callers a small handle on state that lives in the TweenSystem. The handle holds an index
 * and a generation, and each call looks the state up again through Find, so nothing here keeps a
 * pointer to it. The three creators pass the system a start, an end and a function that applies
 * each step; the two position tweens add one that reads the start again.
 */
#include "engine/ui/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenSystem.h"

namespace engine {
namespace {

TweenSystem* Tweens() { return Runtime::HasCurrent() ? Runtime::Current().FindSystem<TweenSystem>() : nullptr; }

}  // namespace

// With no runtime, no system or an ended tween the change is dropped, yet the handle is returned,
// so a chain of settings carries on.
template <class F>
Tween& Tween::Edit(F&& change) {
  if (TweenSystem* system = Tweens()) {
    if (TweenSystem::State* s = system->Find(*this)) change(*s);
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Written so that NaN, like a negative delay, becomes zero.
  return Edit([&](TweenSystem::State& s) { s.delay = seconds > 0.0f ? seconds : 0.0f; });
}

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](TweenSystem::State& s) { s.ease = ease; });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  return Edit([&](TweenSystem::State& s) {
    // Any negative count becomes -1, and 0 plays once.
    s.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s.loopType = type;
  });
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  return Edit([&](TweenSystem::State& s) { s.unscaled = unscaled; });
}

Tween& Tween::OnComplete(std::function<void()> done) {
  return Edit([&](TweenSystem::State& s) { s.onComplete = std::move(done); });
}

void Tween::Kill(bool complete) {
  TweenSystem* system = Tweens();
  TweenSystem::State* s = system ? system->Find(*this) : nullptr;
  if (s == nullptr) return;
  if (complete && s->owner) {
    // A tween still in its delay has not read its start yet, so it is read now, before ValueAt
    // works from the state.
    if (!s->started && s->capture) s->from = s->capture();
    s->elapsed = s->duration;
    // Moves to the last play: with 4 loops, played becomes 3. An endless tween has no last play
    // and jumps to the end of its current one.
    if (s->loops > 0) s->played = s->loops - 1;
    s->apply(system->ValueAt(*s));
  }
  system->Finish(index_, complete);
}

bool Tween::IsActive() const {
  TweenSystem* system = Tweens();
  return system != nullptr && system->Find(*this) != nullptr;
}

// The float travels in x of the system's vectors. Like the other creators this calls
// Runtime::Current() without asking HasCurrent(), so a runtime must exist.
Tween TweenValue(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply) {
  return Runtime::Current().System<TweenSystem>().Start(owner, Vector3(from, 0.0f, 0.0f), Vector3(to, 0.0f, 0.0f),
                                                        duration, [apply = std::move(apply)](const Vector3& v) {
                                                          if (apply) apply(v.x);
                                                        });
}

Tween TweenPosition(Transform& transform, const Vector3& to, float duration) {
  // The functions hold a Ref, not the reference passed in, since they may run after the object is
  // gone; a step then does nothing.
  Ref<GameObject> object = &transform.gameObject();
  return Runtime::Current().System<TweenSystem>().Start(
      transform.gameObject(), transform.position(), to, duration,
      [object](const Vector3& v) {
        if (GameObject* go = object.Get()) go->transform().SetPosition(v);
      },
      [object] { return object ? object->transform().position() : Vector3(0.0f); });
}

Tween TweenAnchoredPosition(RectTransform& rect, const Vector2& to, float duration) {
  Ref<RectTransform> widget = &rect;
  return Runtime::Current().System<TweenSystem>().Start(
      rect.gameObject(), Vector3(rect.anchoredPosition, 0.0f), Vector3(to, 0.0f), duration,
      [widget](const Vector3& v) {
        if (RectTransform* r = widget.Get()) r->anchoredPosition = Vector2(v);
      },
      [widget] { return widget ? Vector3(widget->anchoredPosition, 0.0f) : Vector3(0.0f); });
}

}  // namespace engine
