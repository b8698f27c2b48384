#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace engine {

// Where the mixed sound goes. The audio system mixes on the main thread
// once per frame (interleaved stereo floats) and hands the block over; the
// backend says how many sample frames it wants for a frame of given length.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  virtual int sampleRate() const = 0;
  virtual std::size_t FramesWanted(double frameSeconds) = 0;
  virtual void Submit(std::span<const float> stereo) = 0;
};

}  // namespace engine
