/*
 * Splits a reference at its first colon and resolves the two halves to a mixer and a group index.
 * The string views point into path, so they last only while it is unchanged.
 */
#include "engine/audio/AudioMixerGroupRef.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

std::string_view AudioMixerGroupRef::mixerPath() const {
  const std::string_view all = path;
  return all.substr(0, all.find(':'));
}

std::string_view AudioMixerGroupRef::groupName() const {
  const std::size_t colon = path.find(':');
  return colon == std::string::npos ? std::string_view{} : std::string_view(path).substr(colon + 1);
}

AudioMixer* AudioMixerGroupRef::mixer() const {
  if (path.empty() || !Runtime::HasCurrent()) return nullptr;
  return Runtime::Current().System<AudioSystem>().LoadMixer(mixerPath());
}

int AudioMixerGroupRef::group() const {
  AudioMixer* m = mixer();
  if (m == nullptr) return -1;
  const std::string_view name = groupName();
  // AudioMixer::Build keeps the definition's order, so index 0 is the first group listed.
  return name.empty() ? 0 : m->FindGroup(name);
}

}  // namespace engine
