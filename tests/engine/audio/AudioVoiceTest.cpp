// A voice's mixing: linear interpolation between the clip's samples at any
// speed, whichever loop does the work.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace {

// A mono clip whose samples are all different: 0.01, 0.03, 0.06, ...
engine::AudioClipPtr Ramp(int frames) {
  std::vector<float> samples;
  float value = 0.0f;
  for (int i = 0; i < frames; ++i) samples.push_back(value += 0.01f * static_cast<float>(i + 1));
  return engine::AudioClip::FromSamples("ramp", std::move(samples), 1, 22050);
}

// The clip's value at a position, looping past its end.
float At(const engine::AudioClip& clip, double position) {
  const auto& s = clip.samples();
  const double length = static_cast<double>(s.size());
  position = std::fmod(position, length);
  const auto i = static_cast<std::size_t>(position);
  const float t = static_cast<float>(position - static_cast<double>(i));
  return s[i] + t * (s[(i + 1) % s.size()] - s[i]);
}

struct MixCase {
  const char* what;
  double start;
  double step;
  int outFrames;
};

class VoiceMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(VoiceMixTest, EveryFrameIsTheInterpolatedSampleTimesEachEarsGain) {
  const MixCase& c = GetParam();
  engine::AudioVoice voice;
  voice.Start(Ramp(40), 1.0f, true);
  voice.cursor = c.start;
  std::vector<float> out(2 * static_cast<std::size_t>(c.outFrames), 0.25f);
  voice.MixInto(out, c.step, 0.5f, 2.0f);
  for (int k = 0; k < c.outFrames; ++k) {
    const float expected = At(*voice.clip, c.start + c.step * k);
    ASSERT_NEAR(out[2 * k], 0.25f + 0.5f * expected, 1e-5f) << c.what << ", frame " << k;
    ASSERT_NEAR(out[2 * k + 1], 0.25f + 2.0f * expected, 1e-5f) << c.what << ", frame " << k;
  }
  EXPECT_NEAR(voice.cursor, std::fmod(c.start + c.step * c.outFrames, 40.0), 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Speeds, VoiceMixTest,
                         ::testing::Values(MixCase{"half speed from a whole sample", 0.0, 0.5, 31},
                                           MixCase{"half speed from a half sample", 3.5, 0.5, 30},
                                           MixCase{"half speed through the loop's end", 30.0, 0.5, 45},
                                           MixCase{"half speed from between samples", 2.25, 0.5, 20},
                                           MixCase{"an uneven speed", 1.0, 0.37, 50},
                                           MixCase{"full speed", 5.0, 1.0, 60}));

// At half speed every frame is a sample or a midpoint, worked out in blocks
// with a tail: for any length and either start, each frame must come out
// exactly as the frame-by-frame interpolation gives it, in the right ear.
TEST(VoiceHalfSpeedMixTest, EveryLengthMatchesTheFrameByFrameSumsExactly) {
  const engine::AudioClipPtr clip = Ramp(64);
  const auto& s = clip->samples();
  for (const double start : {0.0, 0.5, 7.0, 7.5}) {
    for (int frames = 1; frames <= 40; ++frames) {
      engine::AudioVoice voice;
      voice.Start(clip, 1.0f, false);
      voice.cursor = start;
      std::vector<float> out(2 * static_cast<std::size_t>(frames));
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.001f * static_cast<float>(i);
      const std::vector<float> before = out;
      voice.MixInto(out, 0.5, 0.75f, 0.3f);
      for (int k = 0; k < frames; ++k) {
        const double position = start + 0.5 * k;
        const auto at = static_cast<std::size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(at));
        const float v = s[at] + t * (s[at + 1] - s[at]);
        ASSERT_EQ(out[2 * k], before[2 * k] + 0.75f * v)
            << "start " << start << ", " << frames << " frames, frame " << k;
        ASSERT_EQ(out[2 * k + 1], before[2 * k + 1] + 0.3f * v)
            << "start " << start << ", " << frames << " frames, frame " << k;
      }
    }
  }
}

}  // namespace
