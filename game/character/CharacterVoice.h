#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// The sounds a character's body makes: a blow that lands and a footfall.
// They play from one audio source on the character, at the effects volume,
// so a walking crowd reuses its sources instead of making one per sound.
class CharacterVoice {
public:
  // Loads the clips; the character's audio source is found, or given, at
  // the first sound.
  void Attach(engine::GameObject& character);
  // The punch clips in turn.
  void Blow();
  void Footstep();

private:
  void Play(const engine::AudioClipPtr& clip);
  engine::AudioSource* Source();

  engine::Ref<engine::GameObject> character_;
  engine::Ref<engine::AudioSource> source_;
  engine::AudioClipPtr punches_[3];
  engine::AudioClipPtr footstep_;
  int nextPunch_ = 0;
};

}  // namespace game
