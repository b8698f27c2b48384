#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// What a car sounds like: an engine whose pitch follows its revolutions,
// tyres that squeal while the car slides sideways and a crash on a hard
// collision.
class CarSounds : public engine::Component {
public:
  static constexpr float kSkidSpeed = 3.0f;   // m/s sideways before the tyres squeal
  static constexpr float kCrashSpeed = 6.0f;  // m/s closing speed of a crash worth hearing
  static constexpr float kIdlePitch = 0.6f;
  static constexpr float kFullPitch = 2.0f;  // at the engine's top revolutions

  engine::AudioClipRef engineClip;
  engine::AudioClipRef skidClip;
  engine::AudioClipRef crashClip;

  engine::AudioSource* engineSource() const { return engine_.Get(); }
  engine::AudioSource* skidSource() const { return skid_.Get(); }
  engine::AudioSource* crashSource() const { return crash_.Get(); }
  // Sideways speed of the car on its wheels, m/s (zero in the air).
  float SlideSpeed() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  engine::AudioSource* MakeSource(const engine::AudioClipRef& clip);

  engine::Ref<engine::AudioSource> engine_;
  engine::Ref<engine::AudioSource> skid_;
  // Its own source: stopping the engine or the squeal must not cut a crash.
  engine::Ref<engine::AudioSource> crash_;
};

}  // namespace game
