/*
 * Makes the sound components known to the component registry and adds console commands for the
 * volumes, clip playback and audio statistics. Both volume commands come from one factory, which
 * is handed a channel's getter, setter and save method, so they behave alike. Handlers reply with
 * a line of text, and the volume and clip handlers turn down bad input by throwing ConsoleError
 * before anything changes or plays.
 */
#include "game/locale/sound/SoundRegistration.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "game/locale/sound/MMusic.h"
#include "game/locale/sound/MSound.h"
#include "game/locale/sound/MusicGenerator.h"
#include "game/locale/sound/SoundPlayer.h"
#include "game/locale/sound/SoundSettings.h"
#include "game/progress/AppInfo.h"

namespace game {
namespace {

// Four significant digits without trailing zeros: 0.5 gives "0.5" and 0.33333 gives "0.3333".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

using Save = void (AppInfo::*)(float);

// `<channel> volume` shows the volume; with V (0 to 1) sets and saves it.
engine::Console::Handler VolumeCommand(std::string channel, float (*get)(), void (*set)(float), Save save) {
  // The handler outlives this call, so it owns the channel name and copies the plain function
  // pointers.
  return [channel = std::move(channel), get, set, save](const engine::ConsoleArgs& a) -> std::string {
    if (a.size() > 1) throw engine::ConsoleError("usage: " + channel + " volume [V]");
    if (a.size() == 1) {
      const float v = a.Float(0, "V");
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused too.
      if (!(v >= 0.0f && v <= 1.0f)) throw engine::ConsoleError("V must be between 0 and 1");
      (AppInfo::Instance().*save)(v);
      set(v);
    }
    // Read back through the getter after any change, so the reply shows the volume in force, not
    // the typed number.
    return channel + " volume " + Number(get());
  };
}

std::string PlayClip(const engine::ConsoleArgs& a) {
  a.Expect(1, "sound play CLIP");
  const std::string& given = a.Word(0, "CLIP");
  // A bare name is one of the game's sounds: "punch1" is "sounds/punch1".
  const std::string path = given.find('/') == std::string::npos ? "sounds/" + given : given;
  engine::AudioClipPtr clip = engine::AudioClip::Load(path);
  // A clip that did not load and one without frames give the same error, naming the clip as it was
  // typed.
  if (clip == nullptr || clip->frames() == 0) throw engine::ConsoleError("no audio clip '" + given + "'");
  // Without a player in the scene, the clip gets a source of its own at the origin, with the
  // effects volume passed explicitly.
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->Play(clip);
  } else if (engine::AudioSource* source = engine::AudioSource::PlayClipAtPoint(clip, {}, MSound::volume())) {
    source->SetSpatialBlend(0.0f);  // heard as is, wherever the listener is
  }
  return "playing " + path + " (" + Number(clip->length()) + " s)";
}

std::string Stats(const engine::ConsoleArgs& a) {
  a.Expect(0, "audio stats");
  engine::AudioSystem& audio = engine::Runtime::Current().System<engine::AudioSystem>();
  const engine::AudioStats& s = audio.stats();
  return "audio " + std::string(audio.backend().name()) + " " + std::to_string(audio.sampleRate()) +
         " Hz: sources playing " + std::to_string(s.sourcesPlaying) + ", voices " + std::to_string(s.voices) +
         ", last frame level rms " + Number(s.rms) + " peak " + Number(s.peak);
}

}  // namespace

void RegisterSoundComponents() {
  engine::ComponentRegistry::Register<MSound>("MSound");
  engine::ComponentRegistry::Register<MMusic>("MMusic");
  engine::ComponentRegistry::Register<SoundPlayer>("SoundPlayer");
  engine::ComponentRegistry::Register<SoundSettings>("SoundSettings");
  engine::ComponentRegistry::Register<MusicGenerator>("MusicGenerator");
}

void RegisterSoundCommands() {
  engine::Console::Register("sound volume", "[V]",
                            VolumeCommand("sound", MSound::volume, MSound::SetVolume, &AppInfo::SetSoundVolume));
  engine::Console::Register("music volume", "[V]",
                            VolumeCommand("music", MMusic::volume, MMusic::SetVolume, &AppInfo::SetMusicVolume));
  engine::Console::Register("sound play", "CLIP", PlayClip);
  engine::Console::Register("audio stats", "", Stats);
}

}  // namespace game
