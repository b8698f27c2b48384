#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem;

// The sound device through SDL's audio subsystem alone (never video), fed
// by queueing each frame's mix. The queue is kept a little ahead of the
// device so an uneven frame does not run it dry; after a stall it is
// refilled to that lead instead of catching up on the lost time.
class SdlAudioBackend final : public AudioBackend {
public:
  // Null, with SDL's reason in `error`, when no device can be opened (no
  // sound card: fall back to the silent backend, or set
  // SDL_AUDIODRIVER=dummy).
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error, int sampleRate = 44100);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view name() const override { return "sdl"; }
  int sampleRate() const override { return sampleRate_; }
  std::size_t FramesWanted(double frameSeconds) override;
  void Submit(std::span<const float> stereo) override;
  // The SDL driver in use ("pulseaudio", "alsa", "dummy" ...).
  const std::string& driver() const { return driver_; }

private:
  SdlAudioBackend(std::uint32_t device, int sampleRate, std::string driver);

  std::uint32_t device_;
  int sampleRate_;
  std::string driver_;
  double carry_ = 0.0;
};

// The window build's sound: the device when one opens, else the silent
// backend with a warning line. True when the device is in use.
bool UseSdlAudioOutput(AudioSystem& system);

}  // namespace engine
