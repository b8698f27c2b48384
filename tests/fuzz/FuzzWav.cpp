// A WAV file from outside.

#include "engine/audio/WavFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (const auto wav = engine::DecodeWav(fuzz::AsText(data, size), error)) {
    // A decoded clip holds whole frames of samples in [-1, 1].
    if (wav->channels < 1 || wav->samples.size() % static_cast<std::size_t>(wav->channels) != 0) __builtin_trap();
    for (const float sample : wav->samples) {
      if (!(sample >= -1.0f && sample <= 1.0f)) __builtin_trap();
    }
  }
  return 0;
}
