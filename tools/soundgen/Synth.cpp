/*
 * Supplies the noise, filters, waveforms, level curves and buffer tools that sounds are built
 * from. Oscillators take a phase in cycles, not radians, and the level curves take seconds. Noise
 * and filters keep state between calls, so samples have to be made in order. A one-shot sound is
 * usually finished with Normalize and then Declick, while a loop uses MakeLoop or AddWrapped to
 * join its ends.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float Noise::White() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Scales the 32-bit state to -1..1. The state must not start at zero: the shifts would keep it
  // there and each sample would be -1.
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * (White() + 1.0f); }

void LowPass::SetCutoff(float cutoffHz) {
  const float c = std::clamp(cutoffHz, 1.0f, 0.45f * kRate);
  // One-pole smoothing factor between 0 and 1; at the upper clamp it is about 0.94.
  a_ = 1.0f - std::exp(-2.0f * kPi * c / static_cast<float>(kRate));
}

BandPass::BandPass(float centreHz, float q) {
  const float w = 2.0f * kPi * std::min(centreHz, 0.45f * kRate) / static_cast<float>(kRate);
  const float alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BandPass::operator()(float x) {
  // The middle input weight is zero in this band-pass, so x1_ is missing here and is kept only to
  // become x2_.
  const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float Saw(float phase, int harmonics) {
  float v = 0.0f;
  // Harmonics above half the sample rate would fold back as false tones, so the caller limits
  // their number to suit the pitch.
  for (int k = 1; k <= harmonics; ++k) v += std::sin(2.0f * kPi * phase * k) / static_cast<float>(k);
  return v * (2.0f / kPi);
}

float Square(float phase, int harmonics) {
  float v = 0.0f;
  // harmonics is the highest number used, not a count: 9 sums 1, 3, 5, 7 and 9.
  for (int k = 1; k <= harmonics; k += 2) v += std::sin(2.0f * kPi * phase * k) / static_cast<float>(k);
  return v * (4.0f / kPi);
}

float Triangle(float phase) {
  const float p = phase - std::floor(phase);
  return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

// exp(-6.9) is about 0.001, so the level is 60 dB down at t = seconds.
float Decay(float t, float seconds) { return t < 0.0f ? 0.0f : std::exp(-6.9f * t / seconds); }

float Envelope(float t, float attack, float release, float length) {
  if (t < 0.0f || t >= length) return 0.0f;
  if (t < attack) return t / attack;
  if (t > length - release) return (length - t) / release;
  return 1.0f;
}

void Normalize(Buffer& b, float peak) {
  float max = 0.0f;
  for (float s : b) max = std::max(max, std::fabs(s));
  // Silence and an empty buffer stay as they are, which also avoids dividing by zero.
  if (max <= 0.0f) return;
  const float k = peak / max;
  for (float& s : b) s *= k;
}

void Declick(Buffer& b, float seconds) {
  // At most half the buffer, so the two ramps never overlap.
  const int n = std::min(static_cast<int>(b.size()) / 2, Samples(seconds));
  for (int i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    b[static_cast<std::size_t>(i)] *= k;
    b[b.size() - 1 - static_cast<std::size_t>(i)] *= k;
  }
}

void MakeLoop(Buffer& b, int fade) {
  if (fade <= 0 || static_cast<std::size_t>(fade) * 2 > b.size()) return;
  const std::size_t length = b.size() - static_cast<std::size_t>(fade);
  for (std::size_t i = 0; i < static_cast<std::size_t>(fade); ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    // The tail is what would have followed the last kept sample. At i = 0 only the tail sounds, so
    // the jump from end to start is an ordinary step. The buffer gets shorter by fade, so callers
    // render that much extra.
    b[i] = b[i] * k + b[length + i] * (1.0f - k);
  }
  b.resize(length);
}

void AddWrapped(Buffer& dst, const Buffer& src, int at, float gain) {
  if (dst.empty()) return;
  const std::size_t n = dst.size();
  // Starting at exactly n lands on 0. The position must not be negative, since it is converted to
  // unsigned first.
  std::size_t j = static_cast<std::size_t>(at) % n;
  for (float s : src) {
    dst[j] += gain * s;
    if (++j == n) j = 0;
  }
}

}  // namespace soundgen
