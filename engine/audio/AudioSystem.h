#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;
class GameObject;

// What the last frame's mix held.
struct AudioStats {
  int sourcesPlaying = 0;  // sources with a sounding clip
  int voices = 0;          // clips sounding, one-shots included
  std::size_t frames = 0;  // sample frames mixed
  float rms = 0.0f;        // both channels
  float peak = 0.0f;
};

// Mixes every enabled audio source once per frame on the main thread and
// hands the block to the backend. Audio follows real frame time, not the
// game's time scale: a paused game keeps its music (sounds are paused by
// the game itself). Starts with the silent backend; the window build
// switches to the device with SetBackend.
class AudioSystem final : public EngineSystem {
public:
  AudioSystem();
  ~AudioSystem() override;
  // After drawing and reclaiming, so sources destroyed this frame are gone.
  int Order() const override { return 500; }
  void OnFrameEnd() override;

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  int sampleRate() const { return backend_->sampleRate(); }

  // Mixes `seconds` of sound now (the frame hook calls it with the frame's
  // real length). Only the loudest kMixedSources sources are heard; the
  // others play on silently, in step for when they are loud enough again.
  void Mix(double seconds);
  static constexpr std::size_t kMixedSources = 32;
  // The last frame's interleaved stereo samples.
  std::span<const float> lastMix() const { return {mix_.data(), stats_.frames * 2}; }
  const AudioStats& stats() const { return stats_; }

  // The mixer resource for this run, loaded on first use; null (logged
  // once) when missing or broken.
  AudioMixer* LoadMixer(std::string_view path);

  // ---- sources and listeners register themselves -----------------------
  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  const std::vector<AudioSource*>& sources() const { return sources_; }
  void SetListener(AudioListener* listener);
  void ClearListener(AudioListener* listener);

private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<float> mix_;
  AudioStats stats_;
  // Sources unregister in OnDisable, before they can be reclaimed.
  std::vector<AudioSource*> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<Ref<GameObject>> done_;
  std::vector<float> loudness_;         // per source this frame, 0 when silent
  std::vector<std::uint8_t> sounding_;  // per source this frame: it has a voice
  std::vector<float> ranked_;           // of the sounding ones, partly sorted
  // Found by string_view, so the per-frame lookups of mixer fields do not
  // build a string.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::unique_ptr<AudioMixer>, PathHash, std::equal_to<>> mixers_;
};

}  // namespace engine
