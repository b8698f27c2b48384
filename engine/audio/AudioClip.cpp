/*
 * Builds clips from WAV resources or from samples made in code. Load remembers its result per
 * path, while FromSamples bypasses the cache and makes a new clip on each call.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <unordered_map>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path becomes the name. A
// frame holds one sample per channel: 6 stereo samples make 3 frames.
AudioClip::AudioClip(std::string path, std::vector<float> samples, int channels, int sampleRate)
    : path_(std::move(path)),
      name_(path_.substr(path_.rfind('/') + 1)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(1, sampleRate)),
      frames_(samples_.size() / static_cast<std::size_t>(channels_)) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  auto clip = std::make_shared<AudioClip>(std::string(), std::move(samples), channels, sampleRate);
  // The constructor derives an empty name from the empty path, so the given one is set before the
  // clip becomes const.
  clip->name_ = std::move(name);
  return clip;
}

AudioClipPtr AudioClip::Load(std::string_view path) {
  // Failures are cached too: a missing clip asked for on every shot logs once.
  static std::unordered_map<std::string, AudioClipPtr> cache;
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  AudioClipPtr clip;
  if (const std::optional<std::string> bytes = Resources::LoadText(path); !bytes) {
    Log::Error("audio clip '" + key + "' not found");
  } else {
    std::string error;
    if (std::optional<WavData> wav = DecodeWav(*bytes, error)) {
      clip = std::make_shared<const AudioClip>(key, std::move(wav->samples), wav->channels, wav->sampleRate);
    } else {
      Log::Error("audio clip '" + key + "' is not usable: " + error);
    }
  }
  cache.emplace(key, clip);
  return clip;
}

}  // namespace engine
