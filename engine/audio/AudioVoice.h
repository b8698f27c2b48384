#pragma once

#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// One clip being played: where it is and how it sounds. Sources own their
// voices; the audio system mixes them.
struct AudioVoice {
  AudioClipPtr clip;
  double cursor = 0.0;  // position in clip sample frames
  float volumeScale = 1.0f;
  bool loop = false;
  bool paused = false;

  bool active() const { return clip != nullptr; }
  bool audible() const { return clip != nullptr && !paused; }
  void Start(AudioClipPtr c, float scale, bool looping);
  void Stop() { clip.reset(); }

  // Adds the voice to interleaved stereo `out` with linear interpolation,
  // `step` clip frames per output frame and a gain per ear. Advances the
  // cursor; a voice that runs out (not looping) stops.
  void MixInto(std::span<float> out, double step, float left, float right);
};

}  // namespace engine
