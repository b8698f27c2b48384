#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays short effects (the shop's success and error sounds ...) at the
// effects volume through its own audio source.
class SoundPlayer final : public engine::Component {
public:
  // The player of the running scene; null when there is none.
  static SoundPlayer* Instance();

  void Awake() override;
  void Start() override;

  void Play(const engine::AudioClipPtr& clip);
  // At the effects volume times `volume`.
  void Play(const engine::AudioClipPtr& clip, float volume);
  // At full volume: the effects volume does not apply.
  void PlayAtPoint(const engine::AudioClipPtr& clip, const engine::Vector3& point);
  // At the effects volume times `volume`.
  void PlayAtPoint(const engine::AudioClipPtr& clip, float volume, const engine::Vector3& point);

  engine::Ref<engine::AudioSource> au;

private:
  // The source, taken on first need so a call before the first frame works.
  engine::AudioSource* Source();
  bool played_ = false;
};

}  // namespace game
