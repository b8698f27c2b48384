#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioMixer;

// A field naming one group of a mixer resource: "sounds/MusicMixer:Action".
// A path without ":group" means the mixer's root group.
struct AudioMixerGroupRef {
  static constexpr bool kIsAssetPath = true;
  std::string path;

  explicit operator bool() const { return !path.empty(); }
  std::string_view mixerPath() const;
  std::string_view groupName() const;
  // The mixer of the running game (loaded on first use), null when the
  // path is empty or the mixer is missing or broken (logged once).
  AudioMixer* mixer() const;
  // -1 when there is no mixer or no such group.
  int group() const;
};

}  // namespace engine
