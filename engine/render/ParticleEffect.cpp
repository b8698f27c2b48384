/*
 * Emits and moves particles on the CPU according to a named preset. Awake copies the preset, seeds
 * the random sequence and may start playing; from then on Update ages, moves and removes particles
 * and emits new ones while playing. SizeOf and ColorOf derive a particle's look from its age, so
 * nothing about the look is stored per particle. Stopping ends emission only, and the particles
 * already out finish their lives.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {

// Each branch sets only what differs from the defaults of ParticlePreset. An unknown name returns
// those defaults with `found` false.
ParticlePreset MakePreset(const std::string& name, bool& found) {
  found = true;
  ParticlePreset p;
  if (name == "Fire") {
    p.rate = 60.0f;
    p.lifeMin = 0.5f, p.lifeMax = 1.0f;
    p.speedMin = 1.2f, p.speedMax = 2.2f;
    p.spread = 0.25f, p.startRadius = 0.35f;
    p.gravity = {0.0f, 0.8f, 0.0f};
    p.sizeStart = 0.7f, p.sizeEnd = 0.15f;
    p.colorStart = {1.0f, 0.75f, 0.25f, 0.95f}, p.colorEnd = {0.9f, 0.15f, 0.02f, 0.0f};
    p.additive = true;
  } else if (name == "Smoke") {
    p.rate = 12.0f;
    p.lifeMin = 2.5f, p.lifeMax = 4.0f;
    p.speedMin = 0.6f, p.speedMax = 1.2f;
    p.spread = 0.35f, p.startRadius = 0.3f;
    p.gravity = {0.3f, 0.2f, 0.0f};
    p.drag = 0.3f;
    p.sizeStart = 0.6f, p.sizeEnd = 2.6f;
    p.colorStart = {0.30f, 0.30f, 0.30f, 0.55f}, p.colorEnd = {0.55f, 0.55f, 0.55f, 0.0f};
  } else if (name == "Sparks") {
    p.rate = 40.0f;
    p.lifeMin = 0.3f, p.lifeMax = 0.8f;
    p.speedMin = 3.0f, p.speedMax = 6.0f;
    p.spread = 1.2f, p.startRadius = 0.05f;
    p.gravity = {0.0f, -9.81f, 0.0f};
    p.sizeStart = 0.08f, p.sizeEnd = 0.03f;
    p.colorStart = {1.0f, 0.9f, 0.5f, 1.0f}, p.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    p.additive = true;
  } else if (name == "Blood") {
    // The rate stays 0, so all the particles come from the burst in Play, which rateMultiplier
    // does not touch.
    p.burst = 40;
    p.loop = false, p.duration = 0.1f;
    p.lifeMin = 0.4f, p.lifeMax = 0.9f;
    p.speedMin = 1.5f, p.speedMax = 3.5f;
    p.spread = 0.9f, p.startRadius = 0.05f;
    p.gravity = {0.0f, -9.81f, 0.0f};
    p.sizeStart = 0.12f, p.sizeEnd = 0.06f;
    p.colorStart = {0.55f, 0.0f, 0.0f, 1.0f}, p.colorEnd = {0.35f, 0.0f, 0.0f, 0.0f};
  } else if (name == "Explosion") {
    p.burst = 160;
    p.loop = false, p.duration = 0.1f;
    p.lifeMin = 0.5f, p.lifeMax = 1.4f;
    p.speedMin = 4.0f, p.speedMax = 11.0f;
    // Nearly pi, so directions cover the whole sphere rather than a cone.
    p.spread = 3.14f, p.startRadius = 0.5f;
    p.gravity = {0.0f, 1.0f, 0.0f};
    p.drag = 2.5f;
    p.sizeStart = 1.6f, p.sizeEnd = 0.4f;
    p.colorStart = {1.0f, 0.8f, 0.35f, 1.0f}, p.colorEnd = {0.6f, 0.1f, 0.0f, 0.0f};
    p.additive = true;
    p.maxParticles = 200;
  } else if (name == "WaterSpray") {
    p.rate = 120.0f;
    p.lifeMin = 0.8f, p.lifeMax = 1.4f;
    p.speedMin = 5.0f, p.speedMax = 7.0f;
    p.spread = 0.15f, p.startRadius = 0.1f;
    p.gravity = {0.0f, -9.81f, 0.0f};
    p.sizeStart = 0.15f, p.sizeEnd = 0.4f;
    p.colorStart = {0.75f, 0.85f, 1.0f, 0.8f}, p.colorEnd = {0.85f, 0.9f, 1.0f, 0.0f};
    // At 120 a second living at most 1.4 s, about 168 are alive at once; the rest is room for a
    // higher rateMultiplier.
    p.maxParticles = 400;
  } else {
    found = false;
  }
  return p;
}

}  // namespace

void ParticleEffect::Fields(FieldVisitor& v) {
  v("effect", effect);
  v("scale", scale);
  v("rateMultiplier", rateMultiplier);
  v("playOnAwake", playOnAwake);
}

bool ParticleEffect::FindPreset(const std::string& name, ParticlePreset& out) {
  bool found = false;
  out = MakePreset(name, found);
  return found;
}

void ParticleEffect::Awake() {
  if (!FindPreset(effect, preset_)) {
    Log::Error("ParticleEffect on '" + gameObject().Path() + "': unknown effect '" + effect + "'");
    // The default rate and burst are 0, so an unknown effect emits nothing.
    preset_ = ParticlePreset{};
  }
  // Capacity once, so emitting never allocates during play.
  particles_.reserve(static_cast<std::size_t>(preset_.maxParticles));
  // Mixing in the object's path keeps equal effects on different objects from moving in step.
  rng_ ^= static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().Path()));
  // Zero must be avoided: the shifts and xors in Random01 would return it forever.
  if (rng_ == 0) rng_ = 1;
  if (playOnAwake) Play();
}

void ParticleEffect::OnEnable() { EnabledList<ParticleEffect>::Add(this); }

void ParticleEffect::OnDisable() { EnabledList<ParticleEffect>::Remove(this); }

const std::vector<ParticleEffect*>& ParticleEffect::Enabled() { return EnabledList<ParticleEffect>::All(); }

void ParticleEffect::Play() {
  playing_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
  // The burst appears at once, beside any particles left from an earlier play.
  Emit(preset_.burst);
}

void ParticleEffect::Stop() { playing_ = false; }

float ParticleEffect::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends included.
  return static_cast<float>(rng_ & 0xffffffu) / 16777215.0f;
}

void ParticleEffect::Emit(int count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // The limit matches the capacity reserved in Awake. Particles beyond it are dropped, not emitted
  // later.
  for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(preset_.maxParticles); ++i) {
    const float theta = Random01() * 2.0f * std::numbers::pi_v<float>;
    // The square root spreads directions about evenly over the cone; without it they would crowd
    // the axis. A draw of 0.25 gives half the spread, so a quarter of the particles fall inside
    // that half.
    const float phi = preset_.spread * std::sqrt(Random01());
    const Vector3 local(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    const float r = preset_.startRadius * std::sqrt(Random01()) * scale;
    const float a = Random01() * 2.0f * std::numbers::pi_v<float>;
    const Vector3 offset(r * std::cos(a), 0.0f, r * std::sin(a));
    const float speed = (preset_.speedMin + (preset_.speedMax - preset_.speedMin) * Random01()) * scale;
    const float life = preset_.lifeMin + (preset_.lifeMax - preset_.lifeMin) * Random01();
    particles_.push_back({origin + rotation * offset, rotation * local * speed, 0.0f, life});
  }
}

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move; swap-remove the dead so the buffer never reallocates.
  const float damping = std::exp(-preset_.drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The particle moved in from the end has not been stepped yet, so `i` stays put and the loop
      // handles it next.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity * damping + preset_.gravity * scale * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  playTime_ += dt;
  emitDebt_ += preset_.rate * std::max(0.0f, rateMultiplier) * dt;
  // The fraction is carried over: at 12 a second and 0.05 s steps the debt is 0.6 and emits none,
  // then 1.2 and emits one, keeping 0.2.
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  if (playTime_ >= preset_.duration) {
    if (preset_.loop) {
      // Looping restarts the clock without calling Play, so a burst is not repeated.
      playTime_ = 0.0f;
    } else {
      playing_ = false;
    }
  }
}

float ParticleEffect::SizeOf(const Particle& p) const {
  // A lifetime of 0 counts as fully aged, which avoids dividing by zero. Halfway through life,
  // Fire has size 0.425 times `scale`.
  const float t = p.life > 0.0f ? p.age / p.life : 1.0f;
  return (preset_.sizeStart + (preset_.sizeEnd - preset_.sizeStart) * t) * scale;
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  const float t = p.life > 0.0f ? p.age / p.life : 1.0f;
  return preset_.colorStart + (preset_.colorEnd - preset_.colorStart) * t;
}

}  // namespace engine
