/*
 * Builds one block of interleaved stereo per call to Mix: the backend says how many frames it
 * wants, sources with a voice are rated for loudness against the listener, those within the budget
 * are added to the block while the others only advance, and the block goes to the backend. Each
 * registered source carries its own index in the list, which keeps adding and removing cheap but
 * means both must change together. Mixers are cached by path for the life of the system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A second of stereo at 48 kHz: frames never need more, so mixing does not
// allocate in play.
constexpr std::size_t kMixReserve = 2 * 48000;

}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
  mix_.reserve(kMixReserve);
  sources_.reserve(128);
  loudness_.reserve(128);
  sounding_.reserve(128);
  ranked_.reserve(128);
  done_.reserve(16);
}

// Sources still registered are marked as being in no list, so none keeps an index into one that is
// gone.
AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->systemIndex_ = -1;
}

void AudioSystem::OnFrameEnd() { Mix(Time::unscaledDeltaTime()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The backend pointer is used without checks elsewhere, so null is replaced here to keep it
  // always set.
  if (backend == nullptr) backend = std::make_unique<SilentAudioBackend>();
  Log::Info("audio output: " + std::string(backend->name()) + ", " + std::to_string(backend->sampleRate()) + " Hz");
  backend_ = std::move(backend);
}

void AudioSystem::Mix(double seconds) {
  const std::size_t frames = backend_->FramesWanted(seconds);
  const std::size_t count = frames * 2;
  // The buffer only grows. After a shorter block its tail holds old samples, which is why
  // lastMix() cuts it by the frame count in the stats.
  if (mix_.size() < count) mix_.resize(count);
  std::fill_n(mix_.begin(), count, 0.0f);
  const std::span<float> out(mix_.data(), count);

  ListenerPose pose;
  // The listener registered last wins. References that no longer resolve are skipped, so an
  // earlier listener takes over; with none left, the pose stays marked as not present.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (AudioListener* listener = it->Get()) {
      pose.present = true;
      pose.position = listener->transform().position();
      pose.right = listener->transform().right();
      break;
    }
  }

  // A phone mixes a few dozen voices at most; a street of burning cars
  // would be noise anyway.
  loudness_.assign(sources_.size(), 0.0f);
  // Kept apart from loudness because a source with a voice can have loudness 0 and must still
  // advance.
  sounding_.assign(sources_.size(), 0);
  ranked_.clear();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* source = sources_[i];
    if (source->IsDestroyed() || source->activeVoices() == 0) continue;
    sounding_[i] = 1;
    loudness_[i] = source->Loudness(pose);
    ranked_.push_back(loudness_[i]);
  }
  float quietestHeard = 0.0f;
  if (ranked_.size() > kMixedSources) {
    // Puts the 32nd loudest value at index 31 without a full sort. With 40 sounding sources that
    // value becomes the threshold; with 32 or fewer the threshold stays 0 and excludes nobody.
    std::nth_element(ranked_.begin(), ranked_.begin() + (kMixedSources - 1), ranked_.end(), std::greater<>());
    quietestHeard = ranked_[kMixedSources - 1];
  }
  std::size_t heard = 0;

  AudioStats stats;
  stats.frames = frames;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* source = sources_[i];
    if (source->IsDestroyed()) continue;
    // Most of a crowd's sources are quiet between punches: with no voice
    // there is nothing to mix or count.
    int voices = 0;
    if (sounding_[i] != 0) {
      // Ties at the threshold are heard in list order, up to the budget.
      float loudness = loudness_[i];
      if (loudness < quietestHeard || heard >= kMixedSources) loudness = 0.0f;
      // Sources at zero loudness take no place in the budget.
      if (loudness > 0.0f) ++heard;
      source->MixInto(out, backend_->sampleRate(), pose, loudness);
      // Counted after mixing, since a clip may have run out within this block; a temporary source
      // can then be queued for removal in the same frame.
      voices = source->activeVoices();
      stats.voices += voices;
      if (source->isPlaying()) ++stats.sourcesPlaying;
    }
    // Only queued here: destroying objects during the loop could reorder the list that the
    // per-source arrays are indexed by.
    if (source->removeWhenDone() && voices == 0) done_.emplace_back(&source->gameObject());
  }
  double sum = 0.0;
  for (float s : out) {
    sum += static_cast<double>(s) * s;
    stats.peak = std::max(stats.peak, std::fabs(s));
  }
  stats.rms = count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
  stats_ = stats;
  backend_->Submit(out);

  for (const Ref<GameObject>& go : done_) {
    if (GameObject* object = go.Get()) Destroy(object);
  }
  done_.clear();
}

AudioMixer* AudioSystem::LoadMixer(std::string_view path) {
  if (auto it = mixers_.find(path); it != mixers_.end()) return it->second.get();
  const std::string key(path);
  std::unique_ptr<AudioMixer> mixer;
  AudioMixerDefinition definition;
  if (Resources::LoadRecord(key, definition)) {
    std::string error;
    mixer = AudioMixer::Build(key, definition, error);
    if (mixer == nullptr) Log::Error("audio mixer '" + key + "' is not usable: " + error);
  }
  AudioMixer* result = mixer.get();
  // A failed load is stored as null too, so later lookups of that path return at once without
  // loading or logging again.
  mixers_.emplace(key, std::move(mixer));
  return result;
}

void AudioSystem::AddSource(AudioSource& source) {
  if (source.systemIndex_ >= 0) return;
  source.systemIndex_ = static_cast<int>(sources_.size());
  sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
  const int index = source.systemIndex_;
  // The slot must really hold this source, so removing one that is not registered does nothing.
  if (index < 0 || index >= static_cast<int>(sources_.size()) || sources_[static_cast<std::size_t>(index)] != &source) {
    return;
  }
  // Order does not matter to the mix: the last source takes the hole.
  sources_[static_cast<std::size_t>(index)] = sources_.back();
  // Removing A from A, B, C leaves C, B with C at index 0. If the source is itself the last, this
  // line writes its old index back, so the reset to -1 has to come after.
  sources_[static_cast<std::size_t>(index)]->systemIndex_ = index;
  sources_.pop_back();
  source.systemIndex_ = -1;
}

void AudioSystem::SetListener(AudioListener* listener) {
  // Registering again moves a listener to the end, making it the current one without a duplicate
  // entry.
  ClearListener(listener);
  listeners_.emplace_back(listener);
}

void AudioSystem::ClearListener(AudioListener* listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return r.Get() == listener || !r; });
}

}  // namespace engine
