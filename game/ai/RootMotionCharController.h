#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class FootGround;

// Moves a body by its animation's root motion, and holds it up while both
// feet stand on the ground (lifting it gently out of ground the feet sank
// into) instead of letting gravity drag it through uneven ground.
class RootMotionCharController : public engine::Component {
public:
  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  const std::vector<engine::Ref<FootGround>>& feet() const { return feet_; }

private:
  std::vector<engine::Ref<FootGround>> feet_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
