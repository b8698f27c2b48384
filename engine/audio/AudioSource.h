#pragma once

#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioMixer;

// Where the ears are for one mix (see AudioListener).
struct ListenerPose {
  bool present = false;
  Vector3 position{0.0f};
  Vector3 right{1.0f, 0.0f, 0.0f};
};

// Plays a clip on its object: the main clip (play / pause / stop, loop,
// play when enabled) plus any number of one-shot clips over it. 2D by
// default; a spatial blend towards 1 makes it fade with distance from the
// listener and pan to its side.
class AudioSource final : public Component {
public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Loads the clip named by the "clip" field if it changed.
  const AudioClipPtr& clip();
  // Stops the main clip (one-shots go on).
  void SetClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [0.05, 3]
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetDistances(float minDistance, float maxDistance);
  const AudioMixerGroupRef& output() const { return output_; }
  void SetOutput(AudioMixerGroupRef output);

  // The main clip from its start (from where it was, if paused).
  void Play();
  void Pause();
  void UnPause();
  // The main clip and every one-shot.
  void Stop();
  // The main clip or a one-shot is sounding (paused ones are not).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // Plays a clip once at a world position from a temporary object that
  // removes itself when done. Null when there is nothing to play.
  static AudioSource* PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume = 1.0f);

  // ---- the audio system's side ------------------------------------------
  // How loud the source reaches the listener (volume, group and distance).
  float Loudness(const ListenerPose& listener);
  // Adds the voices at `loudness` (0: they only advance, as past the
  // mixer's budget), panned towards the source.
  void MixInto(std::span<float> out, int outputRate, const ListenerPose& listener, float loudness);
  int activeVoices() const;
  bool removeWhenDone() const { return removeWhenDone_; }

private:
  friend class AudioSystem;
  void ResolveOutput();

  AudioClipRef clipRef_;
  std::string resolvedClipPath_;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  AudioMixerGroupRef output_;
  std::string resolvedOutputPath_;
  AudioMixer* mixer_ = nullptr;
  int group_ = -1;
  bool removeWhenDone_ = false;

  int systemIndex_ = -1;  // place in the audio system's list, -1 when not in it
  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
