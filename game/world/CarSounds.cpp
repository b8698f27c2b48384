/*
 * Turns the state of the car's controller, wheels and body into three sounds. Awake gives each
 * clip its own AudioSource on the car; Update then starts, stops and tunes the engine and skid
 * loops each frame, and a hard collision fires the crash clip once.
 */
#include "game/world/CarSounds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/VehicleBody.h"

namespace game {

void CarSounds::Fields(engine::FieldVisitor& v) {
  v("engineClip", engineClip);
  v("skidClip", skidClip);
  v("crashClip", crashClip);
}

engine::AudioSource* CarSounds::MakeSource(const engine::AudioClipRef& clip) {
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->SetClip(clip.Get());
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(1.0f);
  return source;
}

void CarSounds::Awake() {
  engine_ = MakeSource(engineClip);
  skid_ = MakeSource(skidClip);
  crash_ = MakeSource(crashClip);
  crash_->SetLoop(false);
}

// The part of the body's velocity along the car's right axis, its sign dropped. With fewer than
// two wheels on the ground, or no vehicle or body, it is zero, which silences the skid.
float CarSounds::SlideSpeed() const {
  const auto* vehicle = GetComponent<engine::VehicleBody>();
  const auto* body = GetComponent<engine::Rigidbody>();
  if (vehicle == nullptr || body == nullptr || vehicle->groundedWheelCount() < 2) return 0.0f;
  return std::abs(glm::dot(body->velocity(), transform().right()));
}

void CarSounds::Update() {
  if (engine::AudioSource* motor = engine_.Get()) {
    const auto* controller = GetComponent<engine::CarController>();
    const bool running = controller != nullptr && controller->engineRunning();
    if (running) {
      // The max with 1 keeps a zero maxRpm from dividing by zero. At half of maxRpm the pitch is
      // 0.6 + 1.4 * 0.5 = 1.3.
      const float share = std::clamp(controller->rpm() / std::max(controller->maxRpm, 1.0f), 0.0f, 1.0f);
      motor->SetPitch(kIdlePitch + (kFullPitch - kIdlePitch) * share);
      if (!motor->isPlaying()) motor->Play();
    } else if (motor->isPlaying()) {
      motor->Stop();
    }
  }
  if (engine::AudioSource* tyres = skid_.Get()) {
    const float slide = SlideSpeed();
    if (slide > kSkidSpeed) {
      // Starts at about a third of full volume just above 3 m/s and is full from 9 m/s.
      tyres->SetVolume(std::min(1.0f, slide / (3.0f * kSkidSpeed)));
      if (!tyres->isPlaying()) tyres->Play();
    } else if (tyres->isPlaying()) {
      tyres->Stop();
    }
  }
}

void CarSounds::OnCollisionEnter(const engine::Collision& collision) {
  const float closing = glm::length(collision.relativeVelocity);
  engine::AudioSource* source = crash_.Get();
  if (closing <= kCrashSpeed || source == nullptr || !crashClip) return;
  // A 12 m/s hit plays at 12 / 24 = 0.5; 24 m/s and above at full volume.
  source->PlayOneShot(crashClip.Get(), std::min(1.0f, closing / (4.0f * kCrashSpeed)));
}

}  // namespace game
