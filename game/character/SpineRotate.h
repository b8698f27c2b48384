#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class CharLife;
class RagdollHelper;

// Twists a spine bone so a machine gunner aims his gun: the twist snaps to
// `ang_kof` while "MachineGunMode" is on and halves every frame after. The
// bone is its own object, or the character's bone named by `bone`.
class SpineRotate : public engine::Component {
public:
  std::string bone;
  engine::Vector3 axis{1.0f, 0.0f, 0.0f};
  float ang_kof = -70.0f;
  float ang_cur = 0.0f;
  engine::Ref<engine::Animator> antr;
  engine::Ref<CharLife> cl;
  engine::Ref<RagdollHelper> rdhlper;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

private:
  engine::Transform* part_ = nullptr;
};

}  // namespace game
