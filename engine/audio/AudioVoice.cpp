#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Half a sample in the 32.32 fixed point of the mixing loops.
constexpr std::uint64_t kHalfStep = std::uint64_t{1} << 31;

// Four floats in one register (SSE on x86-64, NEON on ARM).
using Floats4 = float __attribute__((vector_size(16)));

Floats4 Load4(const float* p) {
  Floats4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store4(float* p, const Floats4& v) { std::memcpy(p, &v, sizeof v); }

// A mono clip at half the output rate (every clip of the game, at 22.05 kHz
// into 44.1 kHz), from a whole or a half sample: each sample, then the
// midpoint to the next one, the same values the general loop works out
// frame by frame, at a third of its cost. `run` frames, all before the
// clip's last sample.
void MixMonoAtHalfSteps(float* o, std::size_t run, const float* s, bool startsHalfway, float left, float right) {
  std::size_t k = 0;
  if (startsHalfway && run > 0) {
    const float mid = s[0] + 0.5f * (s[1] - s[0]);
    o[0] += left * mid;
    o[1] += right * mid;
    k = 1;
    ++s;
  }
  // Four samples (eight frames) at a time, lane by lane the same sums as
  // below: a crowd's punches keep dozens of voices in every block.
  const Floats4 gains = {left, right, left, right};
  const Floats4 half = {0.5f, 0.5f, 0.5f, 0.5f};
  for (; k + 8 <= run; k += 8, s += 4) {
    const Floats4 whole = Load4(s);
    const Floats4 mid = whole + half * (Load4(s + 1) - whole);
    float* at = o + 2 * k;
    Store4(at, Load4(at) + __builtin_shufflevector(whole, mid, 0, 0, 4, 4) * gains);
    Store4(at + 4, Load4(at + 4) + __builtin_shufflevector(whole, mid, 1, 1, 5, 5) * gains);
    Store4(at + 8, Load4(at + 8) + __builtin_shufflevector(whole, mid, 2, 2, 6, 6) * gains);
    Store4(at + 12, Load4(at + 12) + __builtin_shufflevector(whole, mid, 3, 3, 7, 7) * gains);
  }
  for (; k + 1 < run; k += 2, ++s) {
    const float whole = s[0];
    const float mid = whole + 0.5f * (s[1] - whole);
    o[2 * k] += left * whole;
    o[2 * k + 1] += right * whole;
    o[2 * k + 2] += left * mid;
    o[2 * k + 3] += right * mid;
  }
  if (k < run) {
    o[2 * k] += left * s[0];
    o[2 * k + 1] += right * s[0];
  }
}

}  // namespace

void AudioVoice::Start(AudioClipPtr c, float scale, bool looping) {
  clip = std::move(c);
  cursor = 0.0;
  volumeScale = scale;
  loop = looping;
  paused = false;
  if (clip != nullptr && clip->frames() == 0) clip.reset();
}

void AudioVoice::MixInto(std::span<float> out, double step, float left, float right) {
  if (!audible() || !(step > 0.0)) return;
  const std::vector<float>& s = clip->samples();
  const std::size_t frames = clip->frames();
  const bool stereo = clip->channels() == 2;
  const double length = static_cast<double>(frames);
  left *= volumeScale;
  right *= volumeScale;
  // A muted voice still advances, so it is in step when it becomes audible.
  if (left == 0.0f && right == 0.0f) {
    cursor += step * static_cast<double>(out.size() / 2);
    if (cursor >= length) {
      if (!loop)
        clip.reset();
      else
        cursor = std::fmod(cursor, length);
    }
    return;
  }
  const std::size_t total = out.size() / 2;
  const double lastWhole = length - 1.0;  // below it, the next sample is in the clip
  std::size_t i = 0;
  while (i < total) {
    if (cursor >= length) {
      if (!loop) {
        clip.reset();
        return;
      }
      cursor = std::fmod(cursor, length);
    }
    if (cursor < lastWhole) {
      // The run up to the last sample needs no end checks.
      const auto run = std::min(total - i, static_cast<std::size_t>(std::ceil((lastWhole - cursor) / step)));
      // Fixed point (32.32) inside the run: an integer step per sample.
      constexpr double kOne = 4294967296.0;
      std::uint64_t pos = static_cast<std::uint64_t>(cursor * kOne);
      const auto inc = static_cast<std::uint64_t>(step * kOne);
      float* o = out.data() + 2 * i;
      if (stereo) {
        for (std::size_t k = 0; k < run; ++k, pos += inc) {
          const auto at = std::min(static_cast<std::size_t>(pos >> 32), frames - 2);
          const float t = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
          o[2 * k] += left * (s[2 * at] + t * (s[2 * at + 2] - s[2 * at]));
          o[2 * k + 1] += right * (s[2 * at + 1] + t * (s[2 * at + 3] - s[2 * at + 1]));
        }
      } else if (inc == kHalfStep && (pos & (kHalfStep - 1)) == 0) {
        MixMonoAtHalfSteps(o, run, s.data() + (pos >> 32), (pos & kHalfStep) != 0, left, right);
      } else {
        for (std::size_t k = 0; k < run; ++k, pos += inc) {
          const auto at = std::min(static_cast<std::size_t>(pos >> 32), frames - 2);
          const float t = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
          const float v = s[at] + t * (s[at + 1] - s[at]);
          o[2 * k] += left * v;
          o[2 * k + 1] += right * v;
        }
      }
      i += run;
      cursor += static_cast<double>(run) * step;
      continue;
    }
    // Between the last sample and the end: the next one is the first again
    // when looping, else the last held.
    const auto at = static_cast<std::size_t>(cursor);
    const float t = static_cast<float>(cursor - static_cast<double>(at));
    const std::size_t next = loop ? 0 : at;
    if (stereo) {
      out[2 * i] += left * (s[2 * at] + t * (s[2 * next] - s[2 * at]));
      out[2 * i + 1] += right * (s[2 * at + 1] + t * (s[2 * next + 1] - s[2 * at + 1]));
    } else {
      const float v = s[at] + t * (s[next] - s[at]);
      out[2 * i] += left * v;
      out[2 * i + 1] += right * v;
    }
    ++i;
    cursor += step;
  }
}

}  // namespace engine
