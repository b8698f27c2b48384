#pragma once

namespace engine {

// AudioSource and AudioListener, by name, for content files.
void RegisterAudioComponents();

}  // namespace engine
