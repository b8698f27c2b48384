#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Builds a character's body below its object: capsule limbs on the humanoid
// bones (hips, spine, chest, head, upper and lower arms and legs, with
// hands and feet as end points), each limb with the rigid body, collider and
// character joint of its ragdoll, switched off while the character is
// animated. The animator on the object is bound to the new bones.
class HumanoidBody : public engine::Component {
public:
  float mass = 70.0f;
  engine::Color color{0.8f, 0.6f, 0.45f, 1.0f};
  bool visuals = true;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

private:
  void KeepLimbsApart();
};

}  // namespace game
