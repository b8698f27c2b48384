#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: the headless game and the tests. The mix is still computed
// (so levels can be read) and then dropped; exactly a frame's worth of
// sample frames is asked for, carrying the fraction over to the next frame.
class SilentAudioBackend final : public AudioBackend {
public:
  explicit SilentAudioBackend(int sampleRate = 44100) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}
  std::string_view name() const override { return "silent"; }
  int sampleRate() const override { return sampleRate_; }
  std::size_t FramesWanted(double frameSeconds) override;
  void Submit(std::span<const float> /*stereo*/) override {}

private:
  int sampleRate_;
  double carry_ = 0.0;
};

}  // namespace engine
