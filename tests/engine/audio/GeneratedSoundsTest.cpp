#include <cmath>

#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioTest;

// What the sound generator writes and the game names: all must load as
// small mono 22,050 Hz clips that are neither silent nor clipped.
TEST_F(AudioTest, EveryGeneratedSoundLoadsAsASmallMonoClip) {
  const char* names[] = {"punch1",    "punch2",  "punch3", "shot",       "shotgun",      "rocket",
                         "explosion", "fire",    "engine", "car_door",   "glass_bottle", "coins",
                         "ui_click",  "success", "error",  "music_calm", "music_action"};
  for (const char* name : names) {
    const engine::AudioClipPtr clip = engine::AudioClip::Load(std::string("sounds/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_EQ(clip->frequency(), 22050) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LE(clip->length(), 30.0f) << name;
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LT(peak, 1.0f) << name;
  }
}

// The loops repeat without a click: the step from the last sample to the
// first is no bigger than the clip's ordinary steps.
TEST_F(AudioTest, LoopedSoundsRunFromTheirEndIntoTheirStart) {
  for (const char* name : {"fire", "engine", "music_calm", "music_action"}) {
    const engine::AudioClipPtr clip = engine::AudioClip::Load(std::string("sounds/") + name);
    ASSERT_NE(clip, nullptr) << name;
    const auto& s = clip->samples();
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    const double meanStep = sum / static_cast<double>(s.size() - 1);
    EXPECT_LT(std::fabs(s.front() - s.back()), 4.0 * meanStep + 0.002) << name;
  }
  // The layers cross-fade in step, so they are the same length.
  EXPECT_EQ(engine::AudioClip::Load("sounds/music_calm")->frames(),
            engine::AudioClip::Load("sounds/music_action")->frames());
}

}  // namespace
