#include "game/character/CharacterVoice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/progress/AppInfo.h"

namespace game {

void CharacterVoice::Attach(engine::GameObject& character) {
  character_ = &character;
  punches_[0] = engine::AudioClip::Load("sounds/punch1");
  punches_[1] = engine::AudioClip::Load("sounds/punch2");
  punches_[2] = engine::AudioClip::Load("sounds/punch3");
  footstep_ = engine::AudioClip::Load("sounds/footstep");
}

// In turn rather than at random: a sound must not draw from the game's
// random sequence, which decides knock-downs and attacks.
void CharacterVoice::Blow() {
  Play(punches_[nextPunch_]);
  nextPunch_ = (nextPunch_ + 1) % 3;
}

void CharacterVoice::Footstep() { Play(footstep_); }

// The source is made at the first sound, on a character that is awake and
// enabled, rather than while its object is still being built.
engine::AudioSource* CharacterVoice::Source() {
  if (engine::AudioSource* source = source_.Get()) return source;
  engine::GameObject* character = character_.Get();
  if (character == nullptr) return nullptr;
  engine::AudioSource* source = character->GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    source = character->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
  }
  source_ = source;
  return source;
}

void CharacterVoice::Play(const engine::AudioClipPtr& clip) {
  if (clip == nullptr) return;
  engine::AudioSource* source = Source();
  if (source == nullptr || !source->isActiveAndEnabled()) return;
  // The effects channel's volume is the one the settings store.
  source->PlayOneShot(clip, AppInfo::Instance().SoundVolume());
}

}  // namespace game
