/*
 * Plays one main clip and overlapping one-shots for a game object and mixes them into a stereo
 * block. The source is registered with the audio system in OnEnable and removed in OnDisable. Play
 * and PlayOneShot start voices; Loudness works out a gain from volume, mixer group and distance,
 * and MixInto takes such a gain and splits it between left and right. The voices share that gain,
 * the pan and the pitch, but each has its own clip and volume scale.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Enough for a burst of shots on one gun without growing in play.
constexpr std::size_t kOneShotReserve = 4;

// A NaN would pass through std::clamp unchanged, because comparisons with it are false, so the
// setters filter their input here first.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clipRef_);
  v("volume", volume_);
  v("pitch", pitch_);
  v("loop", loop_);
  v("playOnAwake", playOnAwake_);
  v("mute", mute_);
  v("spatialBlend", spatialBlend_);
  v("minDistance", minDistance_);
  v("maxDistance", maxDistance_);
  v("output", output_);
  // Content files may hold anything; the mix relies on sane values.
  SetVolume(volume_);
  SetPitch(pitch_);
  SetSpatialBlend(spatialBlend_);
  SetDistances(minDistance_, maxDistance_);
}

void AudioSource::Awake() { oneShots_.reserve(kOneShotReserve); }

void AudioSource::OnEnable() {
  Runtime::Current().System<AudioSystem>().AddSource(*this);
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  // Voices are dropped, not paused, so enabling the source again starts a sound only through
  // playOnAwake_.
  Stop();
  if (AudioSystem* system = Runtime::Current().FindSystem<AudioSystem>()) system->RemoveSource(*this);
}

const AudioClipPtr& AudioSource::clip() {
  // The lookup runs only when the path differs from the last one resolved, for instance after
  // Fields has read a new one. A null result counts as resolved too and stays until the path
  // changes.
  if (clipRef_.path != resolvedClipPath_) {
    clip_ = clipRef_.Get();
    resolvedClipPath_ = clipRef_.path;
  }
  return clip_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  main_.Stop();
  clipRef_.path = clip ? clip->path() : std::string();
  // Marks the path as resolved. A clip made in code has an empty path, and without this line
  // clip() could replace it with a lookup that yields null.
  resolvedClipPath_ = clipRef_.path;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, 1.0f), 0.05f, 3.0f); }

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Copied to the voice as well, so that the change reaches a sound already started.
  main_.loop = loop;
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // The minimum is settled first because the maximum may not fall below it. The floor of 0.01
  // keeps the divisor in Loudness above zero.
  minDistance_ = std::max(0.01f, Finite(minDistance, 1.0f));
  maxDistance_ = std::max(minDistance_, Finite(maxDistance, 500.0f));
}

void AudioSource::SetOutput(AudioMixerGroupRef output) { output_ = std::move(output); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("cannot play a disabled audio source on '" + gameObject().Path() + "'");
    return;
  }
  // Play after Pause resumes where the sound was, one-shots included.
  const bool anyPaused = (main_.active() && main_.paused) ||
                         std::any_of(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return v.paused; });
  if (anyPaused) {
    UnPause();
    return;
  }
  main_.Start(clip(), 1.0f, loop_);
}

void AudioSource::Pause() {
  if (main_.active()) main_.paused = true;
  for (AudioVoice& v : oneShots_) v.paused = true;
}

void AudioSource::UnPause() {
  main_.paused = false;
  for (AudioVoice& v : oneShots_) v.paused = false;
}

void AudioSource::Stop() {
  main_.Stop();
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (main_.audible()) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return v.audible(); });
}

int AudioSource::activeVoices() const {
  return (main_.active() ? 1 : 0) + static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                                                   [](const AudioVoice& v) { return v.active(); }));
}

float AudioSource::time() const {
  // The cursor counts clip frames, so frame 22050 of a 44100 Hz clip is 0.5 seconds, whatever the
  // pitch.
  return main_.active() ? static_cast<float>(main_.cursor / main_.clip->frequency()) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (clip == nullptr) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("cannot play a disabled audio source on '" + gameObject().Path() + "'");
    return;
  }
  // A finished slot is reused, so steady fire does not grow the list.
  auto slot = std::find_if(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return !v.active(); });
  AudioVoice& voice = slot != oneShots_.end() ? *slot : oneShots_.emplace_back();
  // The scale has no upper limit here, so a one-shot may be louder than the source's own volume;
  // negative and non-finite scales become 0.
  voice.Start(std::move(clip), std::max(0.0f, Finite(volumeScale, 0.0f)), false);
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume) {
  // Turned away before a game object is created for a sound that has nothing to play.
  if (clip == nullptr || clip->frames() == 0) return nullptr;
  GameObject* go = GameObject::Create("One shot audio");
  go->transform().SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  source->removeWhenDone_ = true;
  source->playOnAwake_ = false;
  source->SetSpatialBlend(1.0f);
  source->SetVolume(volume);
  source->SetClip(std::move(clip));
  // Play has to follow SetClip, which stops the main voice.
  source->Play();
  return source;
}

void AudioSource::ResolveOutput() {
  // Loudness calls this on every query, but names are looked up only when the path changes. A
  // failure is remembered as well, so an unknown group is logged once per change.
  if (output_.path == resolvedOutputPath_) return;
  resolvedOutputPath_ = output_.path;
  mixer_ = output_.mixer();
  group_ = output_.group();
  if (mixer_ != nullptr && group_ < 0) {
    Log::Error("audio source on '" + gameObject().Path() + "': no mixer group '" + output_.path + "'");
    // With no mixer, Loudness skips the group gain and the source plays at its own volume.
    mixer_ = nullptr;
  }
}

float AudioSource::Loudness(const ListenerPose& listener) {
  ResolveOutput();
  float gain = mute_ ? 0.0f : volume_;
  if (mixer_ != nullptr) gain *= mixer_->GroupGain(group_);
  if (listener.present && spatialBlend_ > 0.0f) {
    const float distance = glm::length(transform().position() - listener.position);
    // Inverse-distance roll-off from minDistance, held at its value past maxDistance.
    const float attenuation = minDistance_ / std::clamp(distance, minDistance_, std::max(minDistance_, maxDistance_));
    // Blends between no attenuation and the full one: with minDistance_ 1, distance 4 and blend
    // 0.5, attenuation is 0.25 and the factor is 1 + 0.5 * (0.25 - 1) = 0.625.
    gain *= 1.0f + spatialBlend_ * (attenuation - 1.0f);
  }
  return gain;
}

void AudioSource::MixInto(std::span<float> out, int outputRate, const ListenerPose& listener, float loudness) {
  float pan = 0.0f;
  if (listener.present && spatialBlend_ > 0.0f) {
    const Vector3 offset = transform().position() - listener.position;
    const float distance = glm::length(offset);
    // At the listener's own position there is no direction to divide out, so the pan stays
    // centred. Otherwise it runs from -1 (left) to 1 (right), scaled by the blend.
    if (distance > 1e-4f) pan = spatialBlend_ * std::clamp(glm::dot(offset / distance, listener.right), -1.0f, 1.0f);
  }
  // Panning only turns down the far side: a pan of 0.5 leaves the right at full loudness and
  // halves the left, and a centred sound keeps both at full.
  const float left = loudness * (1.0f - std::max(0.0f, pan));
  const float right = loudness * (1.0f + std::min(0.0f, pan));
  const double rate = static_cast<double>(outputRate);
  // The second argument is the number of clip frames to advance per output frame: a 22050 Hz clip
  // at pitch 2 in a 44100 Hz mix gives 0.5 * 2 = 1.
  if (main_.active()) main_.MixInto(out, main_.clip->frequency() / rate * pitch_, left, right);
  for (AudioVoice& v : oneShots_) {
    if (v.active()) v.MixInto(out, v.clip->frequency() / rate * pitch_, left, right);
  }
}

}  // namespace engine
