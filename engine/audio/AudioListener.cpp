/*
 * Makes a listener the audio system's current one when it is enabled and withdraws it when it is
 * disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioListener::OnEnable() { Runtime::Current().System<AudioSystem>().SetListener(this); }

void AudioListener::OnDisable() {
  if (AudioSystem* system = Runtime::Current().FindSystem<AudioSystem>()) system->ClearListener(this);
}

}  // namespace engine
