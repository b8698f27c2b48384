#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One look of particles: how many, how they fly, grow and fade.
struct ParticlePreset {
  float rate = 0.0f;  // per second while playing
  int burst = 0;      // at once when playing starts
  float lifeMin = 1.0f, lifeMax = 1.0f;
  float speedMin = 1.0f, speedMax = 1.0f;
  float spread = 0.3f;  // cone half-angle around up, radians
  float startRadius = 0.2f;
  Vector3 gravity{0.0f};
  float drag = 0.0f;
  float sizeStart = 0.3f, sizeEnd = 0.1f;
  Color colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  bool additive = false;  // glowing (fire, sparks) rather than covering (smoke)
  bool loop = true;
  float duration = 1.0f;  // emitting time of one cycle
  int maxParticles = 256;
};

// A particle effect: "Fire", "Smoke", "Sparks", "Blood", "Explosion" or
// "WaterSpray". Particles live in world space, so moving the emitter leaves
// a trail. Simulated in Update on scaled time with the effect's own random
// sequence, so effects never change the game's random numbers.
class ParticleEffect final : public Component {
public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float life;
  };

  std::string effect = "Fire";
  float scale = 1.0f;  // size and speed
  float rateMultiplier = 1.0f;
  bool playOnAwake = true;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play();
  void Stop();  // emitting stops; live particles fade out
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }

  const std::vector<Particle>& particles() const { return particles_; }
  const ParticlePreset& preset() const { return preset_; }
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // The preset for an effect name; false for an unknown name.
  static bool FindPreset(const std::string& name, ParticlePreset& out);
  static const std::vector<ParticleEffect*>& Enabled();

  void Simulate(float dt);

private:
  void Emit(int count);
  float Random01();

  ParticlePreset preset_;
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;
  float playTime_ = 0.0f;
  std::uint32_t rng_ = 0x9e3779b9u;
  bool playing_ = false;
};

}  // namespace engine
