/*
 * Steps the listed animators when OnAnimate runs, then drops those that are gone or disabled, and
 * serves controllers from a cache keyed by resource path.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  animator.registered_ = true;
  animators_.emplace_back(&animator);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Controller(std::string_view path) {
  const std::string key(path);
  auto it = controllers_.find(key);
  // Whatever Load returns is stored, null included, so a path is read once.
  if (it == controllers_.end()) it = controllers_.emplace(key, AnimatorController::Load(path)).first;
  return it->second;
}

void AnimatorSystem::OnAnimate(float dt) {
  // Animators enabled during the pass wait for the next frame.
  const std::size_t count = animators_.size();
  // Add may run during a step and reallocate the vector, which would invalidate iterators but not
  // an index.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (a == nullptr || !a->isActiveAndEnabled()) continue;
    Runtime::Guarded(a, "animation step", [a, dt] { a->Step(dt); });
  }
  // Disabled animators leave the list and rejoin through OnEnable.
  std::erase_if(animators_, [](const Ref<Animator>& ref) {
    Animator* a = ref.Get();
    if (a == nullptr) return true;
    if (a->isActiveAndEnabled()) return false;
    // The flag must fall together with the entry, since Add sets both.
    a->registered_ = false;
    return true;
  });
}

}  // namespace engine
