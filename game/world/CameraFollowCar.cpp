/*
 * Each physics step eases a velocity and a position towards the target's, derives a flat heading
 * from that velocity, and places the camera behind and above along it. Without a target the camera
 * stays where it is.
 */
#include "game/world/CameraFollowCar.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void CameraFollowCar::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("dist", dist);
  v("fixet_to_target", fixet_to_target);
  v("camera_speed_kof", camera_speed_kof);
}

namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kCircleDegreesPerSecond = 5.0f;

}  // namespace

void CameraFollowCar::Awake() { inst_ = this; }

void CameraFollowCar::Start() {
  v_norm = engine::Vector3(0.0f, 0.0f, 1.0f);
  if (engine::Rigidbody* body = target.Get()) {
    v_norm = body->transform().forward();
    look_pos = body->transform().position();
  }
}

void CameraFollowCar::FixedUpdate() {
  const engine::Rigidbody* body = target.Get();
  if (body == nullptr) return;
  const float t = engine::Time::deltaTime();
  const engine::Vector3 position = body->transform().position();
  // With the rate at 2 and a step of 0.02 s, 4% of the gap closes each step.
  look_vel += (body->velocity() - look_vel) * camera_speed_kof * t;
  look_pos += (position - look_pos) * camera_speed_kof * t;
  // Purely vertical motion has no flat heading, and normalizing a zero vector gives no valid
  // direction, so the camera circles instead.
  if (glm::length(look_vel) > 0.1f && (look_vel.x != 0.0f || look_vel.z != 0.0f)) {
    const engine::Vector3 heading = glm::normalize(look_vel);
    v_norm = glm::normalize(engine::Vector3(heading.x, 0.0f, heading.z));
  } else {
    v_norm = glm::angleAxis(glm::radians(kCircleDegreesPerSecond * t), kUp) * v_norm;
  }
  // A smoothing rate of 0 would divide by zero: the camera then leads by nothing.
  const engine::Vector3 lead = camera_speed_kof != 0.0f ? look_vel / camera_speed_kof : engine::Vector3(0.0f);
  engine::Transform& camera = transform();
  // The smoothed position trails a steadily moving body by velocity / rate, 5 m at 10 m/s and rate
  // 2, and the lead cancels that. A dist of 8 puts the camera 8 m back and 3.2 m up.
  camera.SetPosition(look_pos + lead - v_norm * dist + kUp * (dist / 2.5f));
  camera.LookAt(fixet_to_target ? position : look_pos + look_vel);
}

void CameraFollowCar::SetTarget(engine::Rigidbody* body) {
  target = body;
  if (body == nullptr) return;
  // The new body's heading and position are taken over at once, without easing across from the old
  // ones.
  v_norm = body->transform().forward();
  look_pos = body->transform().position();
}

}  // namespace game
