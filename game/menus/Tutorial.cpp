/*
 * Rocks the object about its z axis and watches the horizontal axis, switching the object off once
 * both directions have been seen, in either order.
 */
#include "game/menus/Tutorial.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace game {
namespace {

constexpr float kDegreesPerSecond = 50.0f;
constexpr float kSwing = 15.0f;
constexpr float kSteer = 0.3f;

}  // namespace

void Tutorial::Fields(engine::FieldVisitor& v) {
  v("rotDir", rotDir);
  v("turnLeft", turnLeft);
  v("turnRight", turnRight);
}

void Tutorial::Update() {
  engine::Transform& t = transform();
  t.Rotate(engine::Vector3(0.0f, 0.0f, rotDir * kDegreesPerSecond * engine::Time::deltaTime()));
  // Brings the angle into 0 to 360, so a tilt of -10 reads as 350 and the two sides can be told
  // apart at 180.
  float angle = std::fmod(t.localEulerAngles().z, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  // The direction is set by side, not flipped: at 17 degrees it stays -1 until the swing is back,
  // however many frames that takes.
  if (angle > kSwing && angle < 180.0f) rotDir = -1.0f;
  if (angle > 180.0f && angle < 360.0f - kSwing) rotDir = 1.0f;
  const float steer = engine::Input::GetAxis("Horizontal");
  if (steer > kSteer) turnRight = true;
  if (steer < -kSteer) turnLeft = true;
  if (turnLeft && turnRight) gameObject().SetActive(false);
}

}  // namespace game
