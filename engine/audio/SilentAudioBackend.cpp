/*
 * Turns frame time into whole sample frames; zero, negative or NaN time asks for none and leaves
 * the carry alone.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {

std::size_t SilentAudioBackend::FramesWanted(double frameSeconds) {
  if (!(frameSeconds > 0.0)) return 0;
  carry_ += frameSeconds * sampleRate_;
  const double whole = std::floor(carry_);
  carry_ -= whole;
  return static_cast<std::size_t>(whole);
}

}  // namespace engine
