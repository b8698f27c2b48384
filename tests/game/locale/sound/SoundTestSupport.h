#pragma once

// Fixture of the sound-channel tests: the audio fixture plus a memory save
// store, both channels back at full volume and developer mode off, since
// the channels are process-wide.

#include "engine/platform/DeveloperMode.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/sound/MMusic.h"
#include "game/locale/sound/MSound.h"
#include "game/locale/sound/SoundRegistration.h"
#include "game/progress/AppInfo.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace soundtest {

class SoundTest : public audiotest::AudioTest {
protected:
  SoundTest() {
    engine::KeyValueStore::OpenInMemory();
    game::AppInfo::Reload();
    game::MSound::SetVolume(1.0f);
    game::MMusic::SetVolume(1.0f);
    engine::DeveloperMode::Set(false);
    static const bool registered = [] {
      game::RegisterSoundCommands();
      return true;
    }();
    (void)registered;
  }
  ~SoundTest() override { engine::DeveloperMode::Set(false); }

  // A looping constant source with a channel component beside it.
  template <class Channel>
  engine::AudioSource* ChannelSource(const char* name, float value = 0.5f) {
    engine::AudioSource* source = Playing(audiotest::ConstantClip(value, 2.0f), true, name);
    source->gameObject().AddComponent<Channel>();
    return source;
  }
};

}  // namespace soundtest
