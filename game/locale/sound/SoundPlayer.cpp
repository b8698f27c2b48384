/*
 * Plays one-shot clips through an audio source on the same object, with Play scaling each by the
 * MSound channel volume. Awake makes the latest component the one that Instance returns. Source
 * looks the audio source up on first use, so Play does not depend on Start having run.
 */
#include "game/locale/sound/SoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/locale/sound/MSound.h"

namespace game {
namespace {

engine::Ref<SoundPlayer>& InstanceSlot() {
  static engine::Ref<SoundPlayer> instance;
  return instance;
}

}  // namespace

SoundPlayer* SoundPlayer::Instance() { return InstanceSlot().Get(); }

void SoundPlayer::Awake() { InstanceSlot() = this; }

void SoundPlayer::Start() {
  engine::AudioSource* source = Source();
  if (source == nullptr) {
    engine::Log::Warning("SoundPlayer on '" + gameObject().Path() + "' has no audio source");
    return;
  }
  // Its own clip must not play by itself; what was played through us stays.
  if (!played_ && source->isPlaying()) source->Stop();
}

engine::AudioSource* SoundPlayer::Source() {
  // The result is kept once found; while there is none, each call searches again.
  if (!au) {
    au = GetComponent<engine::AudioSource>();
    if (au) au->SetPlayOnAwake(false);
  }
  return au.Get();
}

void SoundPlayer::Play(const engine::AudioClipPtr& clip) { Play(clip, 1.0f); }

void SoundPlayer::Play(const engine::AudioClipPtr& clip, float volume) {
  engine::AudioSource* source = Source();
  if (source == nullptr || clip == nullptr) return;
  // Set only after both checks, because Start reads it to decide whether the source may be
  // stopped.
  played_ = true;
  // The channel volume is read at the call: a channel at 0.5 and a volume of 0.5 give 0.25.
  source->PlayOneShot(clip, MSound::volume() * volume);
}

void SoundPlayer::PlayAtPoint(const engine::AudioClipPtr& clip, const engine::Vector3& point) {
  engine::AudioSource::PlayClipAtPoint(clip, point, 1.0f);
}

void SoundPlayer::PlayAtPoint(const engine::AudioClipPtr& clip, float volume, const engine::Vector3& point) {
  engine::AudioSource::PlayClipAtPoint(clip, point, MSound::volume() * volume);
}

}  // namespace game
