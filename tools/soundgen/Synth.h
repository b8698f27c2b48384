#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr float kPi = 3.14159265358979f;

// Deterministic noise: the same build writes the same files.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float White();  // [-1, 1]
  float Uniform(float lo, float hi);

private:
  std::uint32_t state_;
};

// One-pole filters, enough for shaping noise and taming harsh edges.
class LowPass {
public:
  explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(float cutoffHz);
  float operator()(float x) { return y_ += a_ * (x - y_); }

private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

class HighPass {
public:
  explicit HighPass(float cutoffHz) : low_(cutoffHz) {}
  float operator()(float x) { return x - low_(x); }

private:
  LowPass low_;
};

// A resonant band-pass (biquad, constant peak gain) for bodies and rings.
class BandPass {
public:
  BandPass(float centreHz, float q);
  float operator()(float x);

private:
  float b0_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Buffer = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * static_cast<float>(kRate)); }
inline float TimeOf(int i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// Band-limited enough at these pitches; the sum of a few harmonics keeps
// the saw and square free of aliasing whistles.
float Saw(float phase, int harmonics);
float Square(float phase, int harmonics);
float Triangle(float phase);

// Exponential decay to -60 dB over `seconds`.
float Decay(float t, float seconds);
// Attack, then hold, then linear release to zero at `length`.
float Envelope(float t, float attack, float release, float length);

// Peak-normalises to `peak` (a silent buffer stays silent).
void Normalize(Buffer& b, float peak);
// Short fades at both ends so no clip starts or stops with a click.
void Declick(Buffer& b, float seconds = 0.004f);
// Makes a loop of `b` minus its last `fade` samples: the extra tail is
// cross-faded into the head, so the end runs on into the start.
void MakeLoop(Buffer& b, int fade);
// Adds `src` at `at`, wrapping past the end (loops stay seamless).
void AddWrapped(Buffer& dst, const Buffer& src, int at, float gain);

}  // namespace soundgen
