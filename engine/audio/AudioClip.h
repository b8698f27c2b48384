#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
// Voices hold their clip, so a clip never disappears under a playing sound.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded sound: interleaved float samples, mono or stereo.
class AudioClip {
public:
  AudioClip(std::string path, std::vector<float> samples, int channels, int sampleRate);

  // The clip for a resource path ("sounds/coin"), decoded once per run.
  // Null, with one error line per path, when missing or not a usable WAV.
  static AudioClipPtr Load(std::string_view path);
  // A clip made in code (tests, generated tones); its path stays empty.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate);

  // The last part of the resource path, or the name given in code.
  const std::string& name() const { return name_; }
  // The resource path it was loaded from; empty for clips made in code.
  const std::string& path() const { return path_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  std::size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }

private:
  std::string path_;
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  std::size_t frames_;
};

// A field naming a clip by resource path.
struct AudioClipRef {
  static constexpr bool kIsAssetPath = true;
  std::string path;

  explicit operator bool() const { return !path.empty(); }
  AudioClipPtr Get() const { return path.empty() ? nullptr : AudioClip::Load(path); }
};

}  // namespace engine
