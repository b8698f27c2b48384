/*
 * Keeps one volume for the effect sources, a list of sounds in Awake order, and a second list of
 * those that pauseAll stopped midway. Awake adds a sound to the first list and OnDestroy takes it
 * out of both. pauseAll and resumeAll work as a pair: one collects the sounds that were playing,
 * the other empties that list and plays them again.
 */
#include "game/locale/sound/MSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace game {
namespace {

struct Channel {
  float volume = 1.0f;
  std::vector<engine::Ref<MSound>> sounds;
  std::vector<engine::Ref<MSound>> soundsResume;
};

Channel& State() {
  static Channel channel;
  return channel;
}

}  // namespace

float MSound::volume() { return State().volume; }

void MSound::SetVolume(float volume) {
  // Clamping does not stop NaN, so it is refused here and the old volume stays.
  if (std::isnan(volume)) return;
  Channel& c = State();
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  // Sounds paused by pauseAll stay remembered: a volume change in a
  // pause menu must not keep them silent after resumeAll.
  for (const auto& s : c.sounds) {
    if (MSound* sound = s.Get()) {
      if (engine::AudioSource* src = sound->source()) src->SetVolume(c.volume);
    }
  }
}

engine::AudioSource* MSound::source() const { return GetComponent<engine::AudioSource>(); }

void MSound::Awake() {
  State().sounds.emplace_back(this);
  if (engine::AudioSource* src = source()) src->SetVolume(State().volume);
}

void MSound::OnDestroy() {
  Channel& c = State();
  // References that no longer resolve are swept out together with this one, so stale entries do
  // not pile up.
  std::erase_if(c.sounds, [this](const engine::Ref<MSound>& r) { return r.Get() == this || !r; });
  std::erase_if(c.soundsResume, [this](const engine::Ref<MSound>& r) { return r.Get() == this || !r; });
}

void MSound::play() {
  if (engine::AudioSource* src = source()) src->Play();
}

void MSound::stop() {
  if (engine::AudioSource* src = source()) src->Stop();
}

void MSound::stop(std::string_view name) {
  for (const auto& s : State().sounds) {
    MSound* sound = s.Get();
    // Sounds may share a name; the earliest in Awake order is stopped and the others keep playing.
    if (sound != nullptr && sound->gameObject().name() == name) {
      sound->stop();
      return;
    }
  }
}

void MSound::stopAll() {
  for (const auto& s : State().sounds) {
    if (MSound* sound = s.Get()) sound->stop();
  }
}

void MSound::pauseAll() {
  Channel& c = State();
  for (const auto& s : c.sounds) {
    MSound* sound = s.Get();
    engine::AudioSource* src = sound ? sound->source() : nullptr;
    // A sound that is not playing is left out, so resumeAll does not start one that was silent at
    // the pause.
    if (src == nullptr || !src->isPlaying()) continue;
    src->Pause();
    // Without this test, a sound paused, played again and paused once more would be listed twice.
    if (std::find(c.soundsResume.begin(), c.soundsResume.end(), s) == c.soundsResume.end()) {
      c.soundsResume.push_back(s);
    }
  }
}

void MSound::resumeAll() {
  // Taken first: play() may run code that pauses again.
  std::vector<engine::Ref<MSound>> resume = std::move(State().soundsResume);
  State().soundsResume.clear();
  for (const auto& s : resume) {
    // OnDestroy cannot reach this local list, so a sound destroyed during the loop is caught by
    // the null check.
    if (MSound* sound = s.Get()) sound->play();
  }
}

const std::vector<engine::Ref<MSound>>& MSound::sounds() { return State().sounds; }

const std::vector<engine::Ref<MSound>>& MSound::soundsResume() { return State().soundsResume; }

}  // namespace game
