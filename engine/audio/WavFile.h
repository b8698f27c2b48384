#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded PCM: interleaved samples in [-1, 1].
struct WavData {
  std::vector<float> samples;
  int channels = 1;
  int sampleRate = 0;
};

// Reads RIFF/WAVE files with 8-, 16-, 24- or 32-bit integer PCM or 32-bit
// float samples, mono or stereo. Anything else (or a truncated file) is
// refused with a reason in `error`, because a half-decoded clip would play
// as noise.
std::optional<WavData> DecodeWav(std::string_view bytes, std::string& error);

// Writes mono 16-bit PCM; samples are clamped to [-1, 1]. False (with
// `error`) when the file cannot be written.
bool WriteWav16(const std::filesystem::path& file, std::span<const float> mono, int sampleRate, std::string& error);

}  // namespace engine
