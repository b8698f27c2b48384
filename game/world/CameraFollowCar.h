#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The chase camera for a fast body (the player's car sinking in deep
// water): it trails a smoothed position and velocity of the body, looks
// along the smoothed heading, and slowly circles a body at rest.
class CameraFollowCar : public engine::Component {
public:
  static CameraFollowCar* Inst() { return inst_.Get(); }

  engine::Ref<engine::Rigidbody> target;
  float dist = 8.0f;
  engine::Vector3 v_norm{0.0f, 0.0f, 1.0f};
  bool fixet_to_target = false;
  engine::Vector3 look_pos{0.0f};
  engine::Vector3 look_vel{0.0f};
  float camera_speed_kof = 2.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  // Moves with the physics step, as the body it chases does.
  void FixedUpdate() override;
  void SetTarget(engine::Rigidbody* body);

private:
  static inline engine::Ref<CameraFollowCar> inst_;
};

}  // namespace game
