#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Steps every enabled Animator in the frame's animation step, and keeps the
// controllers read this run (one copy per resource, shared by all users).
class AnimatorSystem final : public EngineSystem {
public:
  void OnAnimate(float dt) override;

  void Add(Animator& animator);
  // Null (with one error line per path) when the resource cannot be read.
  std::shared_ptr<const AnimatorController> Controller(std::string_view path);
  std::size_t animatorCount() const { return animators_.size(); }

private:
  std::vector<Ref<Animator>> animators_;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
