#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// The camera behind the walking player: it moves the object it sits on to
// `dist` behind and 1 m above the player's body, looking along the body's
// heading to a point 5 m ahead of it.
class CameraFollowChar : public engine::Component {
public:
  static CameraFollowChar* inst() { return inst_.Get(); }

  engine::Ref<engine::Rigidbody> target;
  // The root object of `target`, whose heading the view takes.
  engine::Ref<engine::GameObject> rootTrans;
  float dist = 3.0f;
  static constexpr float kLensRadius = 0.25f;  // metres the camera keeps from walls

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // After animation, so the view shows the pose of this frame.
  void LateUpdate() override;

private:
  // The point `dist` from `from` along `back`, or short of the first wall.
  engine::Vector3 Unblocked(const engine::Vector3& from, const engine::Vector3& back) const;

  static inline engine::Ref<CameraFollowChar> inst_;
};

}  // namespace game
