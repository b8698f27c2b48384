/*
 * Keeps one volume and a registry of music components by object name, both in a function-local
 * static. Awake registers a component and gives its source the current volume; SetVolume, Stop and
 * StopAll reach the sources through the registry, and OnDestroy takes the entry out. The registry
 * holds Refs, so each one is tested for null before use.
 */
#include "game/locale/sound/MMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace game {
namespace {

struct Channel {
  float volume = 1.0f;
  std::unordered_map<std::string, engine::Ref<MMusic>> musics;
};

Channel& State() {
  static Channel channel;
  return channel;
}

}  // namespace

float MMusic::volume() { return State().volume; }

void MMusic::SetVolume(float volume) {
  // std::clamp passes NaN through, since its comparisons are false, and the value would reach
  // every registered source. The old volume stays instead.
  if (std::isnan(volume)) return;
  Channel& c = State();
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [name, m] : c.musics) {
    if (MMusic* music = m.Get()) {
      if (engine::AudioSource* src = music->source()) src->SetVolume(c.volume);
    }
  }
}

engine::AudioSource* MMusic::source() const { return GetComponent<engine::AudioSource>(); }

void MMusic::Awake() {
  Channel& c = State();
  const std::string& name = gameObject().name();
  auto it = c.musics.find(name);
  // A name is taken if it is free or its holder is gone. A duplicate of a living holder leaves
  // registeredAs_ empty, which tells OnDestroy to keep its hands off the map.
  if (it == c.musics.end() || !it->second) {
    c.musics[name] = this;
    registeredAs_ = name;
  }
  if (engine::AudioSource* src = source()) src->SetVolume(c.volume);
}

void MMusic::OnDestroy() {
  // Only the registered one leaves: a duplicate going away must not take
  // the first music of its name off the channel. The key is the name it
  // registered under, in case the object was renamed since.
  if (registeredAs_.empty()) return;
  Channel& c = State();
  if (auto it = c.musics.find(registeredAs_); it != c.musics.end() && (it->second.Get() == this || !it->second)) {
    c.musics.erase(it);
  }
  registeredAs_.clear();
}

void MMusic::Play() {
  if (engine::AudioSource* src = source()) src->Play();
}

void MMusic::Stop(std::string_view name) {
  const Channel& c = State();
  // This map uses the default string hash, so the lookup needs a real std::string, unlike the text
  // table's.
  if (auto it = c.musics.find(std::string(name)); it != c.musics.end()) {
    if (MMusic* music = it->second.Get()) {
      if (engine::AudioSource* src = music->source()) src->Stop();
    }
  }
}

void MMusic::StopAll() {
  for (const auto& [name, m] : State().musics) {
    if (MMusic* music = m.Get()) {
      if (engine::AudioSource* src = music->source()) src->Stop();
    }
  }
}

const std::unordered_map<std::string, engine::Ref<MMusic>>& MMusic::musics() { return State().musics; }

}  // namespace game
