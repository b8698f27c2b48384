#include "tools/soundgen/Effects.h"

#include <cmath>

namespace soundgen {
namespace {

// A body blow: a falling low thump under a short, dull slap of noise.
Buffer Punch(float pitch, std::uint32_t seed) {
  Buffer b(static_cast<std::size_t>(Samples(0.28f)));
  Noise noise(seed);
  LowPass slap(1800.0f * pitch);
  float phase = 0.0f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    phase += (45.0f + 90.0f * std::exp(-t * 30.0f)) * pitch / kRate;
    const float thump = std::sin(2.0f * kPi * phase) * Decay(t, 0.22f);
    const float hit = slap(noise.White()) * Decay(t, 0.05f);
    b[i] = thump + 1.6f * hit;
  }
  Normalize(b, 0.9f);
  Declick(b, 0.001f);
  return b;
}

// A gunshot: a bright crack, a band of noise for the blast and a low kick.
Buffer Shot(float length, float body, float crackHz, std::uint32_t seed) {
  Buffer b(static_cast<std::size_t>(Samples(length)));
  Noise noise(seed);
  BandPass blast(crackHz, 0.7f);
  LowPass tail(900.0f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float n = noise.White();
    phase += (body + 60.0f * std::exp(-t * 40.0f)) / kRate;
    const float crack = n * Decay(t, 0.012f);
    const float bang = blast(n) * Decay(t, 0.09f);
    const float rumble = tail(n) * Decay(t, length * 0.8f);
    const float kick = std::sin(2.0f * kPi * phase) * Decay(t, 0.12f);
    b[i] = 0.6f * crack + 2.2f * bang + 1.4f * rumble + 0.8f * kick;
  }
  Normalize(b, 0.95f);
  Declick(b, 0.001f);
  return b;
}

// A launch: noise whose brightness and level swell and die as it flies off.
Buffer Rocket() {
  Buffer b(static_cast<std::size_t>(Samples(1.4f)));
  Noise noise(7);
  LowPass hiss(500.0f);
  LowPass roar(180.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    hiss.SetCutoff(600.0f + 3000.0f * std::exp(-t * 2.5f));
    const float n = noise.White();
    const float level = Envelope(t, 0.04f, 0.9f, 1.4f);
    b[i] = level * (hiss(n) + 2.0f * roar(n)) + 0.5f * n * Decay(t, 0.03f);
  }
  Normalize(b, 0.9f);
  Declick(b);
  return b;
}

Buffer Explosion() {
  Buffer b(static_cast<std::size_t>(Samples(2.4f)));
  Noise noise(11);
  LowPass boom(120.0f);
  LowPass debris(2500.0f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float n = noise.White();
    phase += (38.0f + 50.0f * std::exp(-t * 8.0f)) / kRate;
    const float low = 6.0f * boom(n) * Decay(t, 1.9f);
    const float mid = debris(n) * Decay(t, 0.45f);
    const float thud = std::sin(2.0f * kPi * phase) * Decay(t, 0.6f);
    // Debris crackles now and then in the tail.
    const float crackle = noise.Uniform(0.0f, 1.0f) > 0.9985f ? noise.White() * Decay(t, 1.5f) : 0.0f;
    b[i] = low + 0.8f * mid + thud + 2.0f * crackle;
  }
  Normalize(b, 0.97f);
  Declick(b, 0.001f);
  return b;
}

constexpr float kLoopFade = 0.15f;

// A loop: a soft roar with random pops (those written around a ring).
Buffer Fire() {
  Buffer b(static_cast<std::size_t>(Samples(3.0f + kLoopFade)), 0.0f);
  Noise noise(13);
  LowPass roar(350.0f);
  LowPass flutter(3.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float level = 0.6f + 4.0f * std::fabs(flutter(noise.White()));
    b[i] = 3.0f * roar(noise.White()) * level;
  }
  MakeLoop(b, Samples(kLoopFade));
  for (int k = 0; k < 45; ++k) {
    Buffer pop(static_cast<std::size_t>(Samples(0.03f)));
    BandPass ring(noise.Uniform(1200.0f, 4000.0f), 3.0f);
    for (std::size_t i = 0; i < pop.size(); ++i)
      pop[i] = ring(noise.White()) * Decay(TimeOf(static_cast<int>(i)), 0.02f);
    AddWrapped(b, pop, static_cast<int>(noise.Uniform(0.0f, 1.0f) * static_cast<float>(b.size())),
               noise.Uniform(0.5f, 2.5f));
  }
  Normalize(b, 0.7f);
  return b;
}

// An idling engine loop: firing pulses at a rate with a whole number of
// cycles in the loop.
Buffer Engine() {
  const float length = 2.0f;
  const float firing = 42.0f;  // 84 cycles in the loop
  Buffer b(static_cast<std::size_t>(Samples(length + kLoopFade)));
  Noise noise(17);
  LowPass tone(700.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float p = firing * t;
    const float pulse = std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * p), 6.0f);
    const float wobble = 1.0f + 0.15f * std::sin(2.0f * kPi * t * 2.0f);  // 4 cycles per loop
    b[i] = tone(pulse * wobble + 0.15f * noise.White()) + 0.3f * Saw(p * 0.5f, 6);
  }
  // The periodic parts line up across the seam; the fade hides the noise.
  MakeLoop(b, Samples(kLoopFade));
  Normalize(b, 0.7f);
  return b;
}

// A tyre squeal loop: a wavering whistle over hiss, the whistle's pitch
// swinging a whole number of times per loop so the seam stays smooth.
Buffer Skid() {
  const float length = 1.5f;
  Buffer b(static_cast<std::size_t>(Samples(length + kLoopFade)));
  Noise noise(19);
  BandPass hiss(2600.0f, 2.0f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    phase += (1150.0f + 90.0f * std::sin(2.0f * kPi * t * 4.0f)) / kRate;  // 6 swings per loop
    const float rough = 0.7f + 0.3f * std::sin(2.0f * kPi * t * 10.0f);
    b[i] = 0.6f * Triangle(phase) * rough + 0.5f * hiss(noise.White());
  }
  MakeLoop(b, Samples(kLoopFade));
  Normalize(b, 0.6f);
  return b;
}

// Metal meeting metal: a low crunch, bent-panel rings and falling glass.
Buffer Crash() {
  Buffer b(static_cast<std::size_t>(Samples(1.2f)));
  Noise noise(23);
  LowPass crunch(400.0f);
  BandPass panelA(310.0f, 8.0f);
  BandPass panelB(740.0f, 10.0f);
  BandPass glass(5200.0f, 4.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float n = noise.White();
    const float hit = 4.0f * crunch(n) * Decay(t, 0.35f);
    const float rings = (panelA(n) + panelB(n)) * Decay(t, 0.8f);
    const float tinkle = noise.Uniform(0.0f, 1.0f) > 0.996f ? 1.0f : 0.0f;
    b[i] = hit + 2.0f * rings + glass(tinkle * noise.White()) * 3.0f * Decay(t, 1.0f);
  }
  Normalize(b, 0.95f);
  Declick(b, 0.001f);
  return b;
}

// The latch click, then the heavy panel thunk and a short rattle.
Buffer CarDoor() {
  Buffer b(static_cast<std::size_t>(Samples(0.6f)));
  Noise noise(19);
  BandPass latch(3500.0f, 4.0f);
  BandPass panel(160.0f, 2.0f);
  LowPass rattle(1500.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float n = noise.White();
    const float click = latch(n) * Decay(t, 0.015f);
    const float thunk = panel(n) * Decay(t - 0.012f, 0.25f) * (t >= 0.012f ? 1.0f : 0.0f);
    const float shake = rattle(n) * Decay(t - 0.03f, 0.12f) * (t >= 0.03f ? 0.3f : 0.0f);
    b[i] = 2.0f * click + 12.0f * thunk + shake;
  }
  Normalize(b, 0.9f);
  Declick(b, 0.001f);
  return b;
}

// Breaking glass: a hiss of shards and a scatter of high, inharmonic pings.
Buffer GlassBottle() {
  Buffer b(static_cast<std::size_t>(Samples(0.9f)), 0.0f);
  Noise noise(23);
  HighPass shards(3000.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    b[i] = 0.8f * shards(noise.White()) * Decay(t, 0.18f);
  }
  for (int k = 0; k < 14; ++k) {
    const float f = noise.Uniform(2200.0f, 7000.0f);
    const float at = noise.Uniform(0.0f, 0.35f);
    const float gain = noise.Uniform(0.2f, 0.6f);
    for (std::size_t i = 0; i < b.size(); ++i) {
      const float t = TimeOf(static_cast<int>(i)) - at;
      if (t < 0.0f) continue;
      b[i] += gain * (std::sin(2.0f * kPi * f * t) + 0.4f * std::sin(2.0f * kPi * f * 2.76f * t)) * Decay(t, 0.12f);
    }
  }
  Normalize(b, 0.85f);
  Declick(b, 0.001f);
  return b;
}

// A few bright metallic pings, each with an inharmonic overtone.
Buffer Coins() {
  Buffer b(static_cast<std::size_t>(Samples(0.7f)), 0.0f);
  const float pings[][2] = {{0.0f, 2093.0f}, {0.07f, 2637.0f}, {0.15f, 3136.0f}};
  for (const auto& p : pings) {
    for (std::size_t i = 0; i < b.size(); ++i) {
      const float t = TimeOf(static_cast<int>(i)) - p[0];
      if (t < 0.0f) continue;
      const float f = p[1];
      b[i] += (std::sin(2.0f * kPi * f * t) + 0.5f * std::sin(2.0f * kPi * f * 2.4f * t)) * Decay(t, 0.35f);
    }
  }
  Normalize(b, 0.8f);
  Declick(b, 0.001f);
  return b;
}

Buffer UiClick() {
  Buffer b(static_cast<std::size_t>(Samples(0.04f)));
  Noise noise(29);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    b[i] = std::sin(2.0f * kPi * 1400.0f * t) * Decay(t, 0.015f) + 0.3f * noise.White() * Decay(t, 0.003f);
  }
  Normalize(b, 0.7f);
  Declick(b, 0.0005f);
  return b;
}

// Adds a soft bell-like note (triangle with a sine octave).
void Note(Buffer& b, float at, float hz, float length, float gain) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i)) - at;
    if (t < 0.0f || t > length) continue;
    const float env = Envelope(t, 0.005f, 0.05f, length) * Decay(t, length * 1.5f);
    b[i] += gain * env * (Triangle(hz * t) + 0.5f * std::sin(2.0f * kPi * 2.0f * hz * t));
  }
}

// A rising major arpeggio.
Buffer Success() {
  Buffer b(static_cast<std::size_t>(Samples(0.8f)), 0.0f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int k = 0; k < 4; ++k) Note(b, 0.08f * static_cast<float>(k), notes[k], k == 3 ? 0.55f : 0.2f, 1.0f);
  Normalize(b, 0.8f);
  Declick(b);
  return b;
}

// Two low, falling buzzes.
Buffer Error() {
  Buffer b(static_cast<std::size_t>(Samples(0.5f)), 0.0f);
  LowPass soften(2500.0f);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const bool second = t >= 0.22f;
    const float start = second ? 0.22f : 0.0f;
    const float hz = second ? 155.56f : 196.0f;
    const float tt = t - start;
    b[i] = soften(Square(hz * tt, 9) * Envelope(tt, 0.005f, 0.04f, 0.2f));
  }
  Normalize(b, 0.6f);
  Declick(b);
  return b;
}

}  // namespace

std::vector<Sound> Effects() {
  return {
      {"punch1", [] { return Punch(1.0f, 101); }},
      {"punch2", [] { return Punch(1.15f, 202); }},
      {"punch3", [] { return Punch(0.85f, 303); }},
      {"shot", [] { return Shot(0.45f, 70.0f, 1800.0f, 31); }},
      {"shotgun", [] { return Shot(0.8f, 50.0f, 900.0f, 37); }},
      {"rocket", Rocket},
      {"explosion", Explosion},
      {"fire", Fire},
      {"engine", Engine},
      {"car_door", CarDoor},
      {"car_skid", Skid},
      {"car_crash", Crash},
      {"glass_bottle", GlassBottle},
      {"coins", Coins},
      {"ui_click", UiClick},
      {"success", Success},
      {"error", Error},
  };
}

}  // namespace soundgen
